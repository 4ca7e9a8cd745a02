#include "files/system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "text/code_page.h"

namespace zantrel {
namespace {

TEST(ExecutableDirectory, IsTheTestProgramsFolder) {
  const std::u16string dir = AnsiToUtf16(ExecutableDirectory());
  ASSERT_FALSE(dir.empty());
  EXPECT_NE(dir.back(), u'\\');
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "files_test.exe"));
}

// The system's message, as it stands in brackets after a file's name: no line break, no full stop.
TEST(SystemErrorText, IsTheSystemsMessageWithoutItsEnd) {
  for (const DWORD error :
       {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_SHARING_VIOLATION}}) {
    SCOPED_TRACE(error);
    const std::u16string words = AnsiToUtf16(SystemErrorText(error));
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.find_first_of(u"\r\n"), std::u16string::npos);
    EXPECT_NE(words.back(), u'.');
    EXPECT_NE(words, AnsiToUtf16(Utf8ToAnsi("错误 " + std::to_string(error))));
  }
  EXPECT_EQ(SystemErrorText(0x2000FFFF), Utf8ToAnsi("错误 536936447"))
      << "a code it has no words for";
}

}  // namespace
}  // namespace zantrel
