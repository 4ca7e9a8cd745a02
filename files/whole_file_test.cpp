// Reading and replacing whole files, as every system does it.
#include <filesystem>

#include "files/atomic_write.h"
#include "files/read_whole_file.h"
#include "files/testing/whole_file_test.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;
using testing::WholeFile;

TEST_F(WholeFile, WritesAndReadsBytesExactly) {
  // The length is given, because the literal holds a zero byte that would otherwise end it; the
  // bytes also hold 0xB0 and a CR LF, which must come back untranslated.
  const Bytes bytes("a\0\xB0\r\n", 5);
  const Text path = Path("替代翻译完成.txt");
  ASSERT_TRUE(WriteWholeFile(path, bytes));
  // The u8 literal checks that the name is stored on disk as its UTF-8 characters.
  EXPECT_TRUE(fs::exists(dir_ / u8"替代翻译完成.txt")) << "the name is its characters on disk";
  EXPECT_EQ(ReadWholeFile(path), bytes);
  ASSERT_TRUE(WriteWholeFile(path, ""));
  // An empty file reads as an empty value, not as std::nullopt.
  EXPECT_EQ(ReadWholeFile(path), Bytes()) << "an empty file is read, not refused";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(WholeFile, RefusesWhatCannotBeRead) {
  EXPECT_EQ(ReadWholeFile(""), std::nullopt);
  EXPECT_EQ(ReadWholeFile(Path("missing")), std::nullopt);
  // AnsiPath with no name is the test folder itself.
  EXPECT_EQ(ReadWholeFile(folder_.AnsiPath()), std::nullopt) << "a folder";
}

TEST_F(WholeFile, PathsThatCannotBeWritten) {
  ASSERT_TRUE(WriteWholeFile(Path("plain-file"), "x"));
  fs::create_directory(dir_ / "folder");
  struct Case {
    const char* label;
    Text path;
  } cases[] = {
      {"missing folder", Path("missing/result.txt")},
      {"a file where a folder should be", Path("plain-file/result.txt")},
      {"a folder where the file should be", Path("folder")},
      {"a name longer than the file system allows", Path(std::string(300, 'n'))},
  };
  // Each failed write must also leave nothing readable at the path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(WriteWholeFile(c.path, "new"));
    EXPECT_EQ(ReadWholeFile(c.path), std::nullopt);
  }
  // The write over the folder did not replace it.
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
}

TEST_F(WholeFile, LongAndChinesePathsWork) {
  // 259 and 300 characters in all, each name within the file systems' limit of 255 bytes.
  const std::string folder = "汉化/" + std::string(120, 'd');
  fs::create_directories(dir_ / std::u8string(folder.begin(), folder.end()));
  for (std::size_t total : {std::size_t{259}, std::size_t{300}}) {
    SCOPED_TRACE(total);
    // used counts the folder path in UTF-16 units plus one for the slash, so the x's make the
    // whole path exactly total units long.
    const std::size_t used = AnsiToUtf16(Path(folder)).size() + 1;
    const Text path = Path(folder + "/" + std::string(total - used, 'x'));
    // The assertion confirms that the path length measured in UTF-16 units is the one intended.
    ASSERT_EQ(AnsiToUtf16(path).size(), total);
    ASSERT_TRUE(WriteWholeFile(path, "bytes"));
    EXPECT_EQ(ReadWholeFile(path), "bytes");
  }
}

}  // namespace
}  // namespace zantrel
