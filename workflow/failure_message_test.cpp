/*
 * Checks FailureMessage against complete expected texts, with one case for each Problem the
 * message switch handles. The expected causes are built with the same Utf8ToAnsi and
 * SystemErrorText calls, so they match however the system words its errors.
 */
#include "workflow/failure_message.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "files/system.h"
#include "files/testing/system_errors.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// Sets the excerpt after construction; the message quotes it after the line number.
Failure Rejected(std::size_t line, std::string_view excerpt) {
  Failure rejected(Problem::kListRejected, "/a/list.txt", line);
  rejected.excerpt = excerpt;
  return rejected;
}

// Sets the byte offset that the zero-character message prints.
Failure Zero(std::size_t offset) {
  Failure zero(Problem::kZeroCharacter, "/a/mod.cs");
  zero.offset = offset;
  return zero;
}

// The cause in the system's own words, which its tests check.
TEST(FailureMessage, IsTheMessageThenTheFileThenTheCause) {
  // Wraps a cause the way FailureMessage appends it, so the expected texts hold no locale-specific
  // wording.
  const auto because = [](std::uint32_t error) {
    return ConcatText({Utf8ToAnsi("（"), SystemErrorText(error), Utf8ToAnsi("）")});
  };
  const std::uint32_t missing = testing::kSystemErrors.missingFile;
  const std::uint32_t readOnly = testing::kSystemErrors.readOnly;
  struct Case {
    Failure failure;
    Text message;
  };
  const Case cases[] = {
      {Failure{Problem::kFileUnreadable, "/a/list.txt", 0, SystemError{missing}},
       Utf8ToAnsi("无法读取文件：/a/list.txt") + because(missing)},
      {Failure{Problem::kBrokenUtf16, "/a/list.txt"},
       Utf8ToAnsi("文件不是完整的 UTF-16 文本，未导入：/a/list.txt")},
      {Failure{Problem::kFileUnwritable, "/a/list.txt", 0, SystemError{readOnly}},
       Utf8ToAnsi("无法写入文件：/a/list.txt") + because(readOnly)},
      {Failure{Problem::kResultUnwritable, "/a/r.txt", 0, SystemError{readOnly}},
       Utf8ToAnsi("无法写入结果文件：/a/r.txt") + because(readOnly)},
      {Failure{Problem::kPatternFailed},
       Utf8ToAnsi("正则创建失败，请检查正则表达式语句是否有误！")},
      {Failure{Problem::kNothingQuoted}, Utf8ToAnsi("匹配失败，请检检查正则语句是否有误，数量：0")},
      {Rejected(3, "\"a\" --- \"b\""),
       Utf8ToAnsi("翻译匹配文本错误，检查标点符号，空格等（第 3 行：\"a\" --- \"b\"）")},
      {Zero(5), Utf8ToAnsi("文件在第 5 个字节处有空字符，未处理：/a/mod.cs")},
  };
  for (const Case& c : cases) {
    // Traces in UTF-8, so a failing case reports readable text instead of code-page bytes.
    SCOPED_TRACE(AnsiToUtf8(c.message));
    EXPECT_EQ(FailureMessage(c.failure), c.message);
  }
}

}  // namespace
}  // namespace zantrel
