// to-po and from-po as the user runs them: what each says, at which line, with which status.
#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/testing/run_command_line.h"
#include "files/atomic_write.h"
#include "files/path_bytes.h"
#include "files/read_whole_file.h"
#include "files/testing/temporary_folder.h"

namespace zantrel {
namespace {

using testing::Zantrel;

// Each test gets a fresh temporary folder; File writes bytes there and returns the path, while
// Path only names a file in it without creating anything.
class PoCommands : public ::testing::Test {
 protected:
  std::string File(std::string_view name, std::string_view bytes) const {
    const std::string path = Path(name);
    // A failed write fails the test but still returns the path, so the case goes on and reports
    // what the command said.
    EXPECT_TRUE(WriteWholeFile(PathFromFileSystem(path), bytes));
    return path;
  }
  std::string Path(std::string_view name) const { return (folder_.path() / name).string(); }
  // Gives nullopt when the file does not exist; the tests rely on this to check that a command
  // wrote no output file.
  std::optional<Bytes> Read(std::string_view path) const {
    return ReadWholeFile(PathFromFileSystem(path));
  }

  testing::TemporaryFolder folder_;
};

TEST_F(PoCommands, FromPoNamesWhatItLeftOutAtTheMsgidsLine) {
  const std::string header =
      "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";  // 4 lines
  // said is a piece of stderr that must follow the PO file's path, and an empty said means stderr
  // must be empty; list is the exact bytes of the list written.
  const struct {
    std::string_view entries;
    int status;
    std::string_view said;
    std::string_view list;
  } cases[] = {
      {"#, fuzzy\nmsgid \"a\"\nmsgstr \"b\"\n", kExitDone, ":6: 注意: ", ""},
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", kExitBreaks, ":5: 警告: ", ""},
      {"msgid \"a\"\nmsgstr \"\"\n\"x\\n\"\n\"y\"\n", kExitBreaks, ":5: 警告: 原文或译文中有换行",
       ""},
      {"msgid \"a\"\nmsgstr \"说\\\"b\\\"\"\n", kExitBreaks, ":5: 警告: 译文中的双引号",
       "\"a\"---\"说\"b\"\""},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"c\"\nmsgstr \"d\"\n", kExitDone, "",
       "\"a\"---\"b\"\r\n\"c\"---\"d\""},
  };
  // Every case rewrites f.po and list.txt under the same names, so each run sees only its own
  // entries.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    const std::string po = File("f.po", header + std::string(c.entries));
    const std::string list = Path("list.txt");
    const auto run = Zantrel({"from-po", po, "-o", list});
    EXPECT_EQ(run.status, c.status);
    if (c.said.empty())
      EXPECT_EQ(run.err, "");
    else
      EXPECT_NE(run.err.find(po + std::string(c.said)), std::string::npos) << run.err;
    // Even the kExitBreaks cases write a list: an entry left out gives a warning, not a missing
    // file; the last case shows rows joined by CR LF with no break after the last one.
    EXPECT_EQ(Read(list), std::string(c.list));
  }
}

// Each bad file stops the command with kExitMessage at the named line (an unclosed string, a byte
// the declared charset rejects, a second msgstr), and no list file appears.
TEST_F(PoCommands, FromPoWritesNoListForAFileItCannotRead) {
  const struct {
    std::string_view file;
    std::string_view said;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"b\n", ":2: 错误: "},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=GBK\\n\"\n\nmsgid \"\x80\"\n",
       ":4: 错误: "},
      {"msgid \"a\"\n\nmsgstr \"b\"\nmsgstr \"c\"\n", ":4: 错误: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string po = File("bad.po", c.file);
    const auto run = Zantrel({"from-po", po, "-o", Path("none.txt")});
    EXPECT_EQ(run.status, kExitMessage);
    EXPECT_TRUE(run.err.starts_with(po + std::string(c.said))) << run.err;
    EXPECT_FALSE(Read(Path("none.txt")));
  }
}

TEST_F(PoCommands, ToPoNamesTheLinesItCarriesAndRefusesANonCharacter) {
  const std::string source = File("mod.cs", "a(\"Hi\"); b(\"Bye\"); c(\"Hi\");\n");
  const std::string list = File("list.txt", "\"Hi\"---\"嗨\"\r\n\"Bye\" --- \"再见\"\r\n\r\n");
  const auto run = Zantrel({"to-po", source, list});
  EXPECT_EQ(run.status, kExitDone);
  EXPECT_EQ(run.err, list +
                         ":2: 注意: 这一行不是“原文”---“译文”的条目，保存在 PO 文件的注释中，"
                         "在编辑器里不能编辑\n");
  // The source holds "Hi" twice: the list row fills the first entry, and a second entry with
  // msgctxt "2" and an empty msgstr stays to translate.
  EXPECT_NE(run.out.find("#: " + source + ":1\nmsgid \"Hi\"\nmsgstr \"嗨\""), std::string::npos);
  EXPECT_NE(run.out.find("msgctxt \"2\"\nmsgid \"Hi\"\nmsgstr \"\""), std::string::npos);

  const std::string broken = File("broken.txt", "\"Hi\"---\"a\"\r\n\"Bye\"---\"\x81\"");
  const auto refused = Zantrel({"to-po", source, broken, "-o", Path("out.po")});
  EXPECT_EQ(refused.status, kExitMessage);
  EXPECT_TRUE(refused.err.starts_with(broken + ":2: 错误: ")) << refused.err;
  EXPECT_FALSE(Read(Path("out.po")));

  // Without a list, a template: each string once, none translated.
  const auto pot = Zantrel({"to-po", source});
  EXPECT_EQ(pot.status, kExitDone);
  EXPECT_NE(pot.out.find("#: " + source + ":1\nmsgid \"Hi\"\nmsgstr \"\"\n\n#: " + source +
                         ":1\nmsgid \"Bye\"\nmsgstr \"\"\n"),
            std::string::npos)
      << pot.out;
  // No msgctxt in the template: a string found twice in the source still gives one entry.
  EXPECT_EQ(pot.out.find("msgctxt"), std::string::npos);
}

TEST_F(PoCommands, UpdateWritesThePoBesideTheListAndTheProposals) {
  const std::string old = File("old.cs", "a(\"Open the door\"); b(\"Quit\");\n");
  const std::string now = File("new.cs", "a(\"Open the red door\"); b(\"Quit\");\n");
  const std::string list = File("list.txt", "\"Open the door\"---\"开门\"\r\n\"Quit\"---\"退出\"");
  const auto run = Zantrel({"update", now, list, "--old", old, "-o", Path("kept.txt"), "--suggest",
                            Path("proposals.txt"), "--po", Path("update.po")});
  EXPECT_EQ(run.status, kExitDone) << run.err;
  // Only the still-matching row is kept, with its bytes as they were and no line break added after
  // it.
  EXPECT_EQ(Read(Path("kept.txt")), "\"Quit\"---\"退出\"");
  EXPECT_EQ(Read(Path("proposals.txt")), "\"Open the red door\"---\"开门\"\r\n");
  const std::optional<Bytes> po = Read(Path("update.po"));
  ASSERT_TRUE(po);
  // The edited string becomes a fuzzy entry that names the old msgid and carries the old
  // translation.
  EXPECT_NE(po->find("#, fuzzy\n#| msgid \"Open the door\"\nmsgid \"Open the red door\"\n"
                     "msgstr \"开门\""),
            std::string::npos)
      << *po;
}

}  // namespace
}  // namespace zantrel
