#include "workflow/failure_message.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "text/code_page.h"

namespace zantrel {
namespace {

Failure Rejected(std::size_t line, std::string_view excerpt) {
  Failure rejected(Problem::kListRejected, "/a/list.txt", line);
  rejected.excerpt = excerpt;
  return rejected;
}

Failure Zero(std::size_t offset) {
  Failure zero(Problem::kZeroCharacter, "/a/mod.cs");
  zero.offset = offset;
  return zero;
}

// The plain C locale's words for the causes.
TEST(FailureMessage, IsTheMessageThenTheFileThenTheCause) {
  struct Case {
    Failure failure;
    const char* message;
  };
  const Case cases[] = {
      {Failure{Problem::kFileUnreadable, "/a/list.txt", 0, SystemError{ENOENT}},
       "无法读取文件：/a/list.txt（No such file or directory）"},
      {Failure{Problem::kBrokenUtf16, "/a/list.txt"},
       "文件不是完整的 UTF-16 文本，未导入：/a/list.txt"},
      {Failure{Problem::kFileUnwritable, "/a/list.txt", 0, SystemError{EACCES}},
       "无法写入文件：/a/list.txt（Permission denied）"},
      {Failure{Problem::kResultUnwritable, "/a/r.txt", 0, SystemError{EFBIG}},
       "无法写入结果文件：/a/r.txt（File too large）"},
      {Failure{Problem::kPatternFailed}, "正则创建失败，请检查正则表达式语句是否有误！"},
      {Failure{Problem::kNothingQuoted}, "匹配失败，请检检查正则语句是否有误，数量：0"},
      {Rejected(3, "\"a\" --- \"b\""),
       "翻译匹配文本错误，检查标点符号，空格等（第 3 行：\"a\" --- \"b\"）"},
      {Zero(5), "文件在第 5 个字节处有空字符，未处理：/a/mod.cs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(FailureMessage(c.failure), Utf8ToAnsi(c.message));
  }
}

}  // namespace
}  // namespace zantrel
