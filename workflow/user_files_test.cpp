/*
 * A fixture writes each test's files into a temporary folder and names them by code-page paths.
 * The tests read those files back through every reader, and check the decoded text, encoding, line
 * breaks and cut. They also check that each failure names its problem, file and system cause, and
 * that a list file is parsed into rows numbered by their lines.
 */
#include "workflow/user_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/atomic_write.h"
#include "files/read_whole_file.h"
#include "files/testing/system_errors.h"
#include "files/testing/temporary_folder.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

class UserFiles : public ::testing::Test {
 protected:
  // A file in the test's folder holding `bytes`; its path in the code page.
  Text File(std::string_view name, std::string_view bytes) const {
    const Text path = Path(name);
    // EXPECT rather than ASSERT, so a failed write shows up without stopping the test.
    EXPECT_TRUE(WriteWholeFile(path, bytes));
    return path;
  }
  // Paths are given in the code page, as the readers and writers take them.
  Text Path(std::string_view name) const { return folder_.AnsiPath(name); }

  testing::TemporaryFolder folder_;
};

TEST_F(UserFiles, ATextFileReadsInTheEncodingItsBytesShow) {
  struct Case {
    const char* label;
    Bytes file;
    Text text;
    std::optional<FileEncoding> encoding;
    std::optional<CutAtZero> cut;
  };
  // Line breaks are kept exactly, GBK bytes pass through as kCodePage, and ASCII shows no
  // encoding. A zero byte ends the text and is reported in `cut`.
  const Case cases[] = {
      {"UTF-8, its line breaks kept", "\"\xE4\xBD\xA0\"\n\r\n\r", Utf8ToAnsi("\"你\"\n\r\n\r"),
       FileEncoding::kUtf8, std::nullopt},
      {"GBK", "\"\xC4\xE3\"", "\"\xC4\xE3\"", FileEncoding::kCodePage, std::nullopt},
      {"UTF-16 with its mark",
       Bytes("\xFF\xFE"
             "a\0\n\0",
             6),
       "a\n", FileEncoding::kUtf16Le, std::nullopt},
      {"ASCII tells no encoding", "plain", "plain", std::nullopt, std::nullopt},
      {"cut at the first zero byte, which is told", Bytes("ab\0cd", 5), "ab", std::nullopt,
       CutAtZero{2, 2}},
      {"an empty file", "", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case overwrites the same file before reading it.
    const Result<DecodedFile> read = ReadTextFile(File("list.txt", c.file));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, c.text);
    EXPECT_EQ(read->encoding, c.encoding);
    EXPECT_EQ(read->cut, c.cut);
  }
}

// A source file arrives as a paste of its text would.
TEST_F(UserFiles, ASourceFileBreaksLinesLikeAPaste) {
  struct Case {
    const char* label;
    Bytes file;
    Text text;
  };
  // Only a lone LF gains a CR, in UTF-16 as well. CR LF and a lone CR are left alone.
  const Case cases[] = {
      {"UTF-8 with LF", "Say(\"\xE4\xBD\xA0\");\n}\n", Utf8ToAnsi("Say(\"你\");\r\n}\r\n")},
      {"CR LF and a lone CR stay", "a\r\nb\rc", "a\r\nb\rc"},
      {"GBK", "\"\xC4\xE3\"\n", "\"\xC4\xE3\"\r\n"},
      {"UTF-16 with its mark",
       Bytes("\xFF\xFE"
             "a\0\n\0",
             6),
       "a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Result<DecodedFile> source = ReadSourceFile(File("mod.cs", c.file));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->text, c.text);
  }
}

// Each failure tells what, which file and why, for the face to say.
TEST_F(UserFiles, FailuresNameTheFileAndTheCause) {
  // A lone high surrogate cannot decode, giving kBrokenUtf16.
  const Text broken = File("broken.txt", Bytes("\xFF\xFE\x3D\xD8", 4));  // half a surrogate pair
  const Text readOnly = File("read-only.txt", "earlier");
  fs::permissions(folder_ / "read-only.txt", fs::perms(0444));
  fs::create_directory(folder_ / "folder");

  EXPECT_EQ(ReadTextFile(Path("missing")).failure(),
            (Failure{Problem::kFileUnreadable, Path("missing"), 0,
                     SystemError{testing::kSystemErrors.missingFile}}));
  // A folder opens as no file, so it fails as unreadable with the folder error.
  EXPECT_EQ(ReadSourceFile(Path("folder")).failure(),
            (Failure{Problem::kFileUnreadable, Path("folder"), 0,
                     SystemError{testing::kSystemErrors.folder}}));
  EXPECT_EQ(ReadTextFile(broken).failure(), (Failure{Problem::kBrokenUtf16, broken}));
  // Worked on whole, a file that is no text is refused rather than cut short.
  Failure zero(Problem::kZeroCharacter, File("zero.cs", Bytes("\xEF\xBB\xBF"
                                                              "ab\0c",
                                                              7)));
  // Three mark bytes plus "ab" put the zero at offset 5.
  zero.offset = 5;
  EXPECT_EQ(ReadWholeTextFile(zero.file).failure(), zero);
  // The list is refused before any parsing, with the same failure.
  EXPECT_EQ(ReadListFile(zero.file).failure(), zero);
  // Zero bytes inside UTF-16 code units are no zero character, because the check looks at decoded
  // text.
  EXPECT_TRUE(ReadWholeTextFile(File("utf16.txt", Bytes("\xFF\xFE"
                                                        "a\0",
                                                        4)))
                  .ok());
  EXPECT_EQ(WriteTextFile(readOnly, "new", FileEncoding::kUtf8),
            (Failure{Problem::kFileUnwritable, readOnly, 0,
                     SystemError{testing::kSystemErrors.readOnly}}));
  // A path whose folder does not exist fails with the missing-folder cause.
  EXPECT_EQ(WriteTextFile(Path("missing/list.txt"), "new", FileEncoding::kUtf8),
            (Failure{Problem::kFileUnwritable, Path("missing/list.txt"), 0,
                     SystemError{testing::kSystemErrors.missingFolder}}));
  // The failed write left the read-only file as it was.
  EXPECT_EQ(ReadWholeFile(readOnly), "earlier");
}

TEST_F(UserFiles, AListFileIsParsedAndARejectedOneNamesItsFileAndLine) {
  const Result<ListFile> list =
      ReadListFile(File("list.txt", "\"Yes\"---\"\xE6\x98\xAF\"\n\n\"No\"---\"\xE5\x90\xA6\""));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->list.encoding, FileEncoding::kUtf8);
  EXPECT_EQ(list->table, (TranslationTable{{"\"Yes\"", Utf8ToAnsi("\"是\""), 1},
                                           {"\"No\"", Utf8ToAnsi("\"否\""), 3}}));

  const Text rejected = File("rejected.txt", "\"a\"---\"b\"\r\n\"lonely\"");
  Failure named(Problem::kListRejected, rejected, 2);
  named.excerpt = "\"lonely\"";
  EXPECT_EQ(ReadListFile(rejected).failure(), named);
}

}  // namespace
}  // namespace zantrel
