/*
 * Checks how the program's ANSI paths become the paths Windows' wide API takes: LongPathForm
 * prefixing full paths from the classic limit on, WidePath completing relative paths against the
 * current folder, and a path's round trip through the system's encoding, which depends on the ANSI
 * code page.
 */
#include "files/path_bytes_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/path_bytes.h"
#include "files/testing/temporary_folder.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

TEST(LongPathForm, PrefixesFullPathsFromTheClassicLimitOn) {
  const std::wstring name259(259 - 3, L'x');  // C:\ and the name: 259 characters
  const std::wstring name260(260 - 3, L'x');
  const std::wstring share(260 - 2, L's');  // \\ and the rest
  const struct {
    const char* label;
    std::wstring path;
    std::wstring form;
  } cases[] = {
      {"short", L"C:\\tools\\替代翻译完成.txt", L"C:\\tools\\替代翻译完成.txt"},
      {"259 characters", L"C:\\" + name259, L"C:\\" + name259},
      {"260 characters", L"C:\\" + name260, L"\\\\?\\C:\\" + name260},
      {"a share", L"\\\\" + share, L"\\\\?\\UNC\\" + share},
      {"already prefixed", L"\\\\?\\C:\\" + name260, L"\\\\?\\C:\\" + name260},
      {"a share already prefixed", L"\\\\?\\UNC\\" + share, L"\\\\?\\UNC\\" + share},
      {"a device", L"\\\\.\\" + name260, L"\\\\.\\" + name260},
      {"relative, which the system completes first", name260, name260},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(LongPathForm(c.path), c.form);
  }
}

// Relative paths are completed against the current folder before they are prefixed.
TEST(WidePath, CompletesRelativePathsAndPrefixesLongOnes) {
  const testing::TemporaryFolder folder;
  const std::filesystem::path earlier = std::filesystem::current_path();
  // WidePath completes against the current folder, so the test moves into its own folder and moves
  // back at its end.
  std::filesystem::current_path(folder.path());
  const std::wstring here = folder.path().wstring();
  const std::string name260(260, 'x');
  EXPECT_EQ(WidePath("a/b.txt"), here + L"\\a\\b.txt");
  EXPECT_EQ(WidePath("..\\" + name260),
            L"\\\\?\\" + folder.path().parent_path().wstring() + L"\\" + std::wstring(260, L'x'));
  EXPECT_EQ(WidePath(Utf8ToAnsi("汉化.txt")), here + L"\\汉化.txt");
  std::filesystem::current_path(earlier);
}

// Arguments and messages carry paths in the system's encoding: the code page's own bytes under
// 936, UTF-8 under any other.
TEST(FileSystemPath, IsTheSystemsEncoding) {
  const Text path = Utf8ToAnsi("C:\\汉化\\替代翻译完成.txt");
  // Under 936 the system's encoding is the code page's own bytes, so the path passes unchanged;
  // under any other it is UTF-8.
  const std::string expected = ::GetACP() == 936 ? path : AnsiToUtf8(path);
  EXPECT_EQ(FileSystemPath(path), expected);
  EXPECT_EQ(PathFromFileSystem(expected), path);
}

}  // namespace
}  // namespace zantrel
