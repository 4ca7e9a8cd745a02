// Reading and replacing whole files where a POSIX system has its own ways: file-size limits,
// permissions, owners, symbolic links, file names in any bytes and errno.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "files/atomic_write.h"
#include "files/path_bytes.h"
#include "files/read_whole_file.h"
#include "files/testing/file_size_limit.h"
#include "files/testing/whole_file_test.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;
using testing::WholeFile;

// The loop stops at the first length of at least 3 << 20 bytes, so the UTF-8 encoding, being
// longer than the text, must pass a size limit of exactly that many bytes partway through the
// write.
TEST_F(WholeFile, ATextIsEncodedAPieceAtATimeAndWrittenWholeOrNotAtAll) {
  Text text;
  while (text.size() < (std::size_t{3} << 20))
    text += Utf8ToAnsi("Say(\"第一关 完成\");\r\n");
  const Text path = Path("替代翻译完成.txt");
  ASSERT_TRUE(WriteWholeTextFile(path, text, FileEncoding::kUtf16Be));
  // The expected bytes come from EncodeTextFile, so the check holds without spelling out the
  // UTF-16BE layout.
  EXPECT_TRUE(ReadWholeFile(path) == EncodeTextFile(text, FileEncoding::kUtf16Be));
  {
    // Past the first pieces of the UTF-8, which is longer than the text.
    testing::FileSizeLimit limit(rlim_t{3} << 20);
    EXPECT_FALSE(WriteWholeTextFile(path, text, FileEncoding::kUtf8));
  }
  // The failed UTF-8 write has not touched the file, which still holds the UTF-16BE bytes written
  // before it.
  EXPECT_TRUE(ReadWholeFile(path) == EncodeTextFile(text, FileEncoding::kUtf16Be));
  // The folder holds only the target, so the partly written file is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "the unfinished temporary file is removed";
}

TEST_F(WholeFile, AFailedWriteKeepsTheEarlierFile) {
  const Text path = Path("result.txt");
  ASSERT_TRUE(WriteWholeFile(path, "earlier"));
  // A process with effective user id 0 could still create files in the folder, so the
  // write-protected-folder case runs only for other users.
  if (::geteuid() != 0) {  // root writes into read-only folders anyway
    // With no owner write permission on the folder, no new file can be made beside the target, so
    // the replacement must fail before the target is touched.
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(WriteWholeFile(path, "new"));
    // The permission is given back before the writes below, which need a writable folder.
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_FALSE(WriteWholeFile(Path("no-such-folder/result.txt"), "new"));
  // An empty path must be refused like any other path that cannot be written.
  EXPECT_FALSE(WriteWholeFile("", "new"));
  // None of the three failed writes changed the file.
  EXPECT_EQ(ReadWholeFile(path), "earlier");
}

TEST_F(WholeFile, AWriteThatFailsPartWayLeavesTheEarlierFileWhole) {
  const Text path = Path("替代翻译完成.txt");
  const Bytes earlier(10000, 'e');
  ASSERT_TRUE(WriteWholeFile(path, earlier));
  // Every limit is below the 100000 bytes written, so each write stops partway; 0 lets through no
  // byte at all.
  for (rlim_t failAt : {rlim_t{0}, rlim_t{1}, rlim_t{4096}, rlim_t{65536}}) {
    SCOPED_TRACE(failAt);
    {
      // The limit lasts only for this block, so the read below it is not bound by it.
      testing::FileSizeLimit limit(failAt);
      EXPECT_FALSE(WriteWholeFile(path, Bytes(100000, 'n')));
    }
    EXPECT_EQ(ReadWholeFile(path), earlier);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "the unfinished temporary file is removed";
  }
}

TEST_F(WholeFile, ReplacingAFileKeepsItsPermissions) {
  const Text path = Path("list.txt");
  ASSERT_TRUE(WriteWholeFile(path, "one"));
  // The replacement goes through a new file, so mode 0640 holds afterwards only if it is carried
  // over to that file.
  fs::permissions(dir_ / "list.txt", fs::perms(0640));
  ASSERT_TRUE(WriteWholeFile(path, "two"));
  EXPECT_EQ(fs::status(dir_ / "list.txt").permissions(), fs::perms(0640));
}

TEST_F(WholeFile, AReadOnlyFileIsNotReplaced) {
  // Even for root, who may write anything: the user marked the file as one that must not change.
  const Text path = Path("result.txt");
  ASSERT_TRUE(WriteWholeFile(path, "earlier"));
  // Mode 0444 must stop the replacement even for root; the shown writer refuses the file rather
  // than relying on the system to refuse it.
  fs::permissions(dir_ / "result.txt", fs::perms(0444));
  EXPECT_FALSE(WriteWholeFile(path, "new"));
  EXPECT_EQ(ReadWholeFile(path), "earlier");
  EXPECT_EQ(fs::status(dir_ / "result.txt").permissions(), fs::perms(0444));
  // One entry means the refused write left no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(WholeFile, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  fs::create_directory(dir_ / "elsewhere");
  ASSERT_TRUE(WriteWholeFile(Path("elsewhere/target.txt"), "earlier"));
  // The relative target is resolved from the link's own folder, not from the working directory.
  fs::create_symlink("elsewhere/target.txt", dir_ / "relative.txt");
  // A link to a link, so the writer must follow the chain to the end.
  fs::create_symlink(dir_ / "relative.txt", dir_ / "chained.txt");
  for (const char* link : {"relative.txt", "chained.txt"}) {
    SCOPED_TRACE(link);
    // Each write puts the link's own name into the file, so the read below shows which write
    // reached the target.
    ASSERT_TRUE(WriteWholeFile(Path(link), link));
    // Replacing must not swap the link for a regular file.
    EXPECT_TRUE(fs::is_symlink(dir_ / link));
    EXPECT_EQ(ReadWholeFile(Path("elsewhere/target.txt")), link);
  }
  // A link to a file that does not yet exist; writing through it must create the target rather
  // than replace the link.
  fs::create_symlink("missing.txt", dir_ / "dangling.txt");
  ASSERT_TRUE(WriteWholeFile(Path("dangling.txt"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.txt"));
  EXPECT_EQ(ReadWholeFile(Path("missing.txt")), "new") << "the link's target is created";
}

TEST_F(WholeFile, ANewFileGetsThePermissionsTheUmaskGives) {
  // Umask 027 clears group write and every bit for others; a new file asked for with mode 0666
  // gets 0666 & ~027 = 0640.
  const mode_t earlier = ::umask(027);
  const bool written = WriteWholeFile(Path("new.txt"), "x");
  ::umask(earlier);
  // The umask is restored before this assertion, so a failure cannot leave it changed for later
  // tests.
  ASSERT_TRUE(written);
  EXPECT_EQ(fs::status(dir_ / "new.txt").permissions(), fs::perms(0640));
}

TEST_F(WholeFile, ReplacingAFileKeepsItsOwner) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root may give a file to another owner";
  const Text path = Path("list.txt");
  ASSERT_TRUE(WriteWholeFile(path, "one"));
  const std::string name = (dir_ / "list.txt").string();
  // Only root gets this far; the write below must keep these uid and gid values.
  ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(WriteWholeFile(path, "two"));
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
}

TEST_F(WholeFile, FilesInAFolderNamedInGbkBytesAreWritten) {
  // The folder name is raw bytes, not UTF-8, so the path has to carry those bytes through
  // unchanged.
  const std::string folder = dir_.string() + "/\xD6\xD0\xCE\xC4";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  // The folder part comes from PathFromFileSystem on the raw bytes, and the file name from the
  // UTF-8 literal through Utf8ToAnsi.
  const Text path = ConcatText({PathFromFileSystem(folder), Utf8ToAnsi("/替代翻译完成.txt")});
  ASSERT_TRUE(WriteWholeFile(path, "bytes"));
  EXPECT_EQ(ReadWholeFile(path), "bytes");
  // On disk the file name is its UTF-8 bytes inside the raw-byte folder.
  EXPECT_TRUE(fs::exists(folder + "/替代翻译完成.txt"));
}

TEST_F(WholeFile, AReadOnlyFileSystemIsRefused) {
  // Both the write and the read of this path must fail, the read giving no value.
  EXPECT_FALSE(WriteWholeFile("/proc/zantrel-result.txt", "new"));
  EXPECT_EQ(ReadWholeFile("/proc/zantrel-result.txt"), std::nullopt);
}

// For messages that name the cause.
TEST_F(WholeFile, AFailureLeavesErrnoTellingWhy) {
  ASSERT_TRUE(WriteWholeFile(Path("read-only.txt"), "x"));
  fs::permissions(dir_ / "read-only.txt", fs::perms(0444));
  fs::create_directory(dir_ / "folder");
  // errno is cleared so the first check cannot pass on a value left over from the setup.
  errno = 0;
  EXPECT_FALSE(ReadWholeFile(Path("missing")));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(ReadWholeFile(Path("folder")));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(WriteWholeFile(Path("folder"), "x"));
  EXPECT_EQ(errno, EISDIR);
  // EACCES is expected even for root, since the writer refuses a file of mode 0444 itself.
  EXPECT_FALSE(WriteWholeFile(Path("read-only.txt"), "x"));
  EXPECT_EQ(errno, EACCES);
  EXPECT_FALSE(WriteWholeFile(Path("missing/x.txt"), "x"));
  EXPECT_EQ(errno, ENOENT);
  {
    // With a one-byte limit, a two-byte write fails with EFBIG.
    testing::FileSizeLimit limit(1);
    EXPECT_FALSE(WriteWholeFile(Path("big.txt"), "xx"));
    EXPECT_EQ(errno, EFBIG);
  }
}

}  // namespace
}  // namespace zantrel
