/*
 * Builds the texts shown for failures. Each Problem selects a message written as a UTF-8 literal,
 * and Utf8ToAnsi converts it to the code page. For the file problems, the file's name follows the
 * message. When a system error code is set, the system's wording of that error follows in
 * full-width parentheses.
 */
#include "workflow/failure_message.h"

#include <string>

#include "files/system.h"
#include "text/code_page.h"

namespace zantrel {

bool IsAboutAFile(Problem problem) {
  return problem == Problem::kFileUnreadable || problem == Problem::kBrokenUtf16 ||
         problem == Problem::kZeroCharacter || problem == Problem::kFileUnwritable ||
         problem == Problem::kResultUnwritable;
}

Text MessageBeforeFile(const Failure& failure) {
  switch (failure.problem) {
    case Problem::kFileUnreadable:
      return Utf8ToAnsi("无法读取文件：");
    case Problem::kBrokenUtf16:
      return Utf8ToAnsi("文件不是完整的 UTF-16 文本，未导入：");
    case Problem::kZeroCharacter:
      return Utf8ToAnsi("文件在第 " + std::to_string(failure.offset) +
                        " 个字节处有空字符，未处理：");
    case Problem::kFileUnwritable:
      return Utf8ToAnsi("无法写入文件：");
    case Problem::kResultUnwritable:
      return Utf8ToAnsi("无法写入结果文件：");
    case Problem::kPatternFailed:
      return Utf8ToAnsi("正则创建失败，请检查正则表达式语句是否有误！");
    case Problem::kNothingQuoted:
      // The digit is part of the message, not a formatted count.
      return Utf8ToAnsi("匹配失败，请检检查正则语句是否有误，数量：0");
    case Problem::kListRejected:
      // A rejected list takes the message after the switch, which adds the line number and the
      // excerpt.
      break;
  }
  return ConcatText({Utf8ToAnsi("翻译匹配文本错误，检查标点符号，空格等（第 " +
                                std::to_string(failure.line) + " 行："),
                     failure.excerpt, Utf8ToAnsi("）")});
}

Text FailureMessage(const Failure& failure) {
  Text message = MessageBeforeFile(failure);
  // For a problem outside IsAboutAFile, MessageBeforeFile has already produced the whole message.
  if (!IsAboutAFile(failure.problem))
    return message;
  message += failure.file;
  // A zero code means there is no system cause, so nothing is appended.
  if (failure.cause.code != 0) {
    message +=
        ConcatText({Utf8ToAnsi("（"), SystemErrorText(failure.cause.code), Utf8ToAnsi("）")});
  }
  return message;
}

Text CutAtZeroMessage(const CutAtZero& cut, std::optional<std::string_view> file) {
  // For a paste, value_or("") appends nothing after the message.
  return ConcatText(
      {Utf8ToAnsi(file ? "文件" : "粘贴的文本"),
       Utf8ToAnsi("在第 " + std::to_string(cut.offset) + " 个字节处有空字符，其后的 " +
                  std::to_string(cut.bytesAfter) + " 个字节未载入："),
       file.value_or("")});
}

}  // namespace zantrel
