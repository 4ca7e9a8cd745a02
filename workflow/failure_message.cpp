#include "workflow/failure_message.h"

#include "files/system.h"
#include "text/code_page.h"

namespace zantrel {

bool IsAboutAFile(Problem problem) {
  return problem == Problem::kFileUnreadable || problem == Problem::kBrokenUtf16 ||
         problem == Problem::kFileUnwritable || problem == Problem::kResultUnwritable;
}

std::string_view FailurePhrase(Problem problem) {
  switch (problem) {
    case Problem::kFileUnreadable:
      return "无法读取文件：";
    case Problem::kBrokenUtf16:
      return "文件不是完整的 UTF-16 文本，未导入：";
    case Problem::kFileUnwritable:
      return "无法写入文件：";
    case Problem::kResultUnwritable:
      return "无法写入结果文件：";
    case Problem::kPatternFailed:
      return "正则创建失败，请检查正则表达式语句是否有误！";
    case Problem::kNothingQuoted:
      // The digit is part of the message, not a formatted count.
      return "匹配失败，请检检查正则语句是否有误，数量：0";
    case Problem::kListRejected:
      break;
  }
  return "翻译匹配文本错误，检查标点符号，空格等";
}

Text FailureMessage(const Failure& failure) {
  Text message = Utf8ToAnsi(FailurePhrase(failure.problem));
  if (!IsAboutAFile(failure.problem))
    return message;
  message += failure.file;
  if (failure.cause != 0)
    message += ConcatText({Utf8ToAnsi("（"), SystemErrorText(failure.cause), Utf8ToAnsi("）")});
  return message;
}

}  // namespace zantrel
