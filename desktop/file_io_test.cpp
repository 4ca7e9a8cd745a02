/*
 * Tests reading, atomic writing and program-folder lookup against a fresh temporary folder that
 * each test gets in SetUp and loses in TearDown. Paths reach the functions as ANSI text from
 * Utf8ToAnsi, while the tests check the folder itself through std::filesystem with UTF-8 names.
 */
#include "desktop/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "text/code_page.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable string whose buffer
    // is handed over.
    std::string pattern = (fs::temp_directory_path() / "zantrel-file-io-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // Write permission goes back first: a test takes it away from the folder, and remove_all could
    // not empty a folder that lacks it.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  // An ANSI path inside the test folder.
  Text Path(std::string_view utf8Name) const { return Utf8ToAnsi((dir_ / utf8Name).string()); }

  fs::path dir_;
};

TEST_F(FileIo, WritesAndReadsBytesExactly) {
  // The explicit length keeps the zero byte; with a high byte and CR LF, any text-mode or C-string
  // handling would change the five bytes.
  const Bytes bytes("a\0\xB0\r\n", 5);
  const Text path = Path("替代翻译完成.txt");
  ASSERT_TRUE(WriteWholeFile(path, bytes));
  EXPECT_TRUE(fs::exists(dir_ / "替代翻译完成.txt")) << "the name is UTF-8 on disk";
  EXPECT_EQ(ReadWholeFile(path), bytes);
  ASSERT_TRUE(WriteWholeFile(path, ""));
  EXPECT_EQ(ReadWholeFile(path), Bytes()) << "an empty file is read, not refused";
  // Exactly one entry, the file itself, so any temporary used for the write has been renamed or
  // removed.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(FileIo, RefusesWhatCannotBeRead) {
  EXPECT_EQ(ReadWholeFile(""), std::nullopt);
  EXPECT_EQ(ReadWholeFile(Path("missing")), std::nullopt);
  EXPECT_EQ(ReadWholeFile(Utf8ToAnsi(dir_.string())), std::nullopt) << "a folder";
}

TEST_F(FileIo, AFailedWriteKeepsTheEarlierFile) {
  const Text path = Path("result.txt");
  ASSERT_TRUE(WriteWholeFile(path, "earlier"));
  if (::geteuid() != 0) {  // root writes into read-only folders anyway
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(WriteWholeFile(path, "new"));
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
  }
  // A missing parent folder and an empty path must also fail; after all of them the earlier
  // content is still read.
  EXPECT_FALSE(WriteWholeFile(Path("no-such-folder/result.txt"), "new"));
  EXPECT_FALSE(WriteWholeFile("", "new"));
  EXPECT_EQ(ReadWholeFile(path), "earlier");
}

TEST_F(FileIo, ReplacingAFileKeepsItsPermissions) {
  const Text path = Path("list.txt");
  ASSERT_TRUE(WriteWholeFile(path, "one"));
  // Set after the first write, so the second write must carry 0640 over to the file that replaces
  // it.
  fs::permissions(dir_ / "list.txt", fs::perms(0640));
  ASSERT_TRUE(WriteWholeFile(path, "two"));
  EXPECT_EQ(fs::status(dir_ / "list.txt").permissions(), fs::perms(0640));
}

TEST(ExecutableDirectory, IsTheTestProgramsFolder) {
  const Text dir = ExecutableDirectory();
  EXPECT_EQ(fs::path(AnsiToUtf8(dir)), fs::canonical("/proc/self/exe").parent_path());
  EXPECT_NE(dir.back(), '/');
}

}  // namespace
}  // namespace zantrel
