#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <unordered_set>

#include "cli/command_line.h"
#include "cli/testing/run_command_line.h"
#include "files/atomic_write.h"
#include "files/path_bytes.h"
#include "files/read_whole_file.h"
#include "files/testing/temporary_folder.h"
#include "localise/extract_quoted_strings.h"
#include "localise/testing/corpus.h"
#include "proposals/testing/string_edits.h"
#include "text/code_page.h"
#include "text/file_encoding.h"

namespace zantrel {
namespace {

// The strings a list can hold as rows that match them: none cut by a "---", none with a mark the
// list's rules fold, none that another matches with its letters folded.
std::vector<Text> Listable(const std::vector<Text>& strings) {
  std::vector<Text> listable;
  std::unordered_set<Text> folded;
  for (const Text& string : strings) {
    const Text key = CaseFolded(string);
    bool plain = string.find("---") == Text::npos;
    for (const char* mark : {"“", "”", "。", "，"})
      plain = plain && string.find(Utf8ToAnsi(mark)) == Text::npos;
    if (plain && folded.insert(key).second)
      listable.push_back(string);
  }
  return listable;
}

using Outcome = testing::CommandLineRun;
using testing::Zantrel;

class Update : public ::testing::Test {
 protected:
  std::string File(std::string_view name, std::string_view bytes) const {
    const std::string path = folder_ / name;
    EXPECT_TRUE(WriteWholeFile(PathFromFileSystem(path), bytes));
    return path;
  }
  std::string Path(std::string_view name) const { return folder_ / name; }
  std::string Read(std::string_view name) const {
    return ReadWholeFile(PathFromFileSystem(folder_ / name)).value_or("missing");
  }

  testing::TemporaryFolder folder_;
};

// A mod's year of history in one update: strings edited in each way an author edits them, one
// removed and an unrelated one added, one moved, one that changed only its letter case, and a
// string kept as it is on purpose.
constexpr std::string_view kOld =
    "a(\"Open the door\");\n"
    "b(\"Recieve your reward\");\n"
    "c(\"Save the game now\");\n"
    "d(\"Quit to main menu\");\n"
    "e(\"Loading, please wait\");\n"
    "f(\"Sword of Fire\");\n"
    "g(\"Gold\");\n"
    "h(\"OFF\");\n"
    "i(\"HP\");\n"
    "j(\"Quit to menu\");\n"
    "k(\"Already here\");\n";
constexpr std::string_view kNew =
    "g(\"Gold\");\n"
    "a(\"Open the red door\");\n"
    "b(\"Receive your reward\");\n"
    "c(\"Save the game\");\n"
    "d(\"Quit to the main menu\");\n"
    "e(\"Loading... please wait\");\n"
    "f(\"Shield of Ice\");\n"
    "h(\"Off\");\n"
    "i(\"HP\");\n"
    "k(\"Already here\");\n";
// Line 2 is blank; the rows are on lines 1 and 3 to 12.
constexpr std::string_view kList =
    "\"Open the door\"---\"打开门\"\n"
    "\n"
    "\"Recieve your reward\"---\"领取奖励\"\n"
    "\"Save the game now\"---\"立即保存游戏\"\n"
    "\"Quit to menu\"---\"退到菜单\"\n"
    "\"Quit to main menu\"---\"退到主菜单\"\n"
    "\"Loading, please wait\"---\"正在加载，请稍候\"\n"
    "\"Sword of Fire\"---\"火焰之剑\"\n"
    "\"Gold\"---\"金币\"\n"
    "\"OFF\"---\"关\"\n"
    "\"HP\"---\"HP\"\n"
    "\"Gone for good\"---\"消失\"\n";

TEST_F(Update, KeepsTheRowsThatStillMatchAndProposesTheEditedStrings) {
  const std::string old = File("old.cs", kOld);
  const std::string source = File("new.cs", kNew);
  const std::string list = File("list.txt", kList);
  const Outcome update = Zantrel({"update", source, list, "--old", old, "-o", Path("new-list.txt"),
                                  "--suggest", Path("suggest.txt")});
  ASSERT_EQ(update.status, kExitDone) << update.err;
  EXPECT_EQ(update.out, "");
  // Every kept row, blank line and line break as it was; the stale rows' lines gone.
  EXPECT_EQ(Read("new-list.txt"),
            "\n"
            "\"Gold\"---\"金币\"\n"
            "\"OFF\"---\"关\"\n"
            "\"HP\"---\"HP\"\n");
  // The edited strings, each with the translation of the row whose string it was; neither the
  // unrelated new string nor the one that was there already; the closer of two rows wins.
  EXPECT_EQ(Read("suggest.txt"),
            "\"Open the red door\"---\"打开门\"\n"
            "\"Receive your reward\"---\"领取奖励\"\n"
            "\"Save the game\"---\"立即保存游戏\"\n"
            "\"Quit to the main menu\"---\"退到主菜单\"\n"
            "\"Loading... please wait\"---\"正在加载，请稍候\"\n");
  EXPECT_EQ(update.err,
            "保留的行：3\n"
            "其中原样保留的行：1\n"
            "过时的行：8\n"
            "有建议的过时行：5\n"
            "还要翻译的新字符串：1\n"
            "  第 1 行：Open the {+red+} door\n"
            "  第 3 行：[-Recieve-]{+Receive+} your reward\n"
            "  第 4 行：Save the game [-now-]\n"
            "  第 5 行：\"Quit to menu\"：无相近字符串\n"
            "  第 6 行：Quit to {+the+} main menu\n"
            "  第 7 行：Loading[-,-]{+...+} please wait\n"
            "  第 8 行：\"Sword of Fire\"：无相近字符串\n"
            "  第 12 行：\"Gone for good\"：无相近字符串\n");
}

// The list and the proposals keep the list's encoding, mark and line breaks.
TEST_F(Update, KeepsTheListsOwnForm) {
  const std::string source = File("new.cs", kNew);
  const Text list = Utf8ToAnsi(kList);
  struct Case {
    const char* label;
    FileEncoding encoding;
    std::string_view lineBreak;
  };
  const Case cases[] = {
      {"UTF-16, CR LF", FileEncoding::kUtf16Le, "\r\n"},
      {"GBK, LF", FileEncoding::kCodePage, "\n"},
      {"UTF-8 with its mark, CR", FileEncoding::kUtf8WithMark, "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Text formed;
    for (const char ch : list)
      formed += ch == '\n' ? Text(c.lineBreak) : Text(1, ch);
    const std::string file = File("list.txt", EncodeTextFile(formed, c.encoding));
    const Outcome update = Zantrel({"update", source, file, "--suggest", Path("suggest.txt")});
    ASSERT_EQ(update.status, kExitDone) << update.err;
    const std::optional<DecodedFile> kept = DecodeTextFile(update.out);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->encoding, c.encoding);
    EXPECT_EQ(update.out,
              EncodeTextFile(ConcatText({c.lineBreak, "\"Gold\"---\"", Utf8ToAnsi("金币"), "\"",
                                         c.lineBreak, "\"OFF\"---\"", Utf8ToAnsi("关"), "\"",
                                         c.lineBreak, "\"HP\"---\"HP\"", c.lineBreak}),
                             c.encoding));
    const std::optional<DecodedFile> suggested = DecodeTextFile(Read("suggest.txt"));
    ASSERT_TRUE(suggested);
    // A mark only where the encoding needs one to be read.
    EXPECT_EQ(suggested->encoding,
              c.encoding == FileEncoding::kUtf8WithMark ? FileEncoding::kUtf8 : c.encoding);
    EXPECT_TRUE(suggested->text.starts_with(
        ConcatText({"\"Open the red door\"---\"", Utf8ToAnsi("打开门"), "\"", c.lineBreak})));
  }
}

// A stale row's string is what its find holds between the quotes, blanks around them aside (a
// full-width space too); a string across lines is no proposal, as no list row can hold it.
TEST_F(Update, ReadsTheStaleRowsStringAsTheChecksDo) {
  const std::string source = File("new.cs", "a(\"Open the red door\");\rb(@\"Open the\rdoor\");\n");
  const std::string list = File("list.txt", "\u3000\"Open the door\"---\"打开门\"\n");
  const Outcome update = Zantrel({"update", source, list, "--suggest", Path("suggest.txt")});
  ASSERT_EQ(update.status, kExitDone) << update.err;
  EXPECT_EQ(Read("suggest.txt"), "\"Open the red door\"---\"打开门\"\n");
  EXPECT_NE(update.err.find("第 1 行：Open the {+red+} door\n"), std::string::npos) << update.err;
}

TEST_F(Update, StatusesAndAStaleLastLine) {
  const std::string source = File("new.cs", "a(\"Kept\");\n");
  // The last row, stale, has no line break: the one before it goes, so the list ends as it did.
  const std::string list = File("list.txt", "\"Kept\"---\"留\"\r\n\"Gone\"---\"去\"");
  const Outcome update = Zantrel({"update", source, list});
  EXPECT_EQ(update.status, kExitDone);
  EXPECT_EQ(update.out, "\"Kept\"---\"留\"");
  EXPECT_EQ(Zantrel({"update", source, File("bad.txt", "no rows")}).status, kExitMessage);
  EXPECT_EQ(Zantrel({"update", source, list, "--old", Path("missing.cs")}).status, kExitTrouble);
  EXPECT_EQ(Zantrel({"update", source, list, "-o", Path("no/such/folder.txt")}).status,
            kExitTrouble);
  EXPECT_EQ(Zantrel({"update", source}).status, kExitTrouble);
  // Proposals that cannot be written stop the update before the list loses its stale rows.
  EXPECT_EQ(
      Zantrel({"update", source, list, "-o", list, "--suggest", Path("no/such/folder.txt")}).status,
      kExitTrouble);
  EXPECT_EQ(Read("list.txt"), "\"Kept\"---\"留\"\r\n\"Gone\"---\"去\"");
}

// A new version of a real mod, made by editing a third of its translated strings, removing a
// tenth and adding the other mod's: every unchanged row stays in order; nearly every edited
// string is proposed with its row's translation, and nearly no removed one; every proposal is a
// string of the new source.
TEST_F(Update, FindsTheEditedStringsOfARealModsNewVersion) {
  const std::optional<std::string> taiwu = testing::ReadCorpusFile("taiwu-mods.cs");
  const std::optional<std::string> stardew = testing::ReadCorpusFile("stardew-mods.cs");
  if (!taiwu || !stardew)
    GTEST_SKIP() << "THE REAL MODS ARE MISSING";
  const Text mods[] = {Utf8ToAnsi(*taiwu), Utf8ToAnsi(*stardew)};
  for (std::size_t m = 0; m < 2; ++m) {
    SCOPED_TRACE(m == 0 ? "taiwu-mods" : "stardew-mods");
    const Text& old = mods[m];
    const std::vector<Text> listed = Listable(testing::ListedStrings(old));
    const testing::ModUpdate plan = testing::SimulateModUpdate(
        listed, testing::Unrelated(listed, testing::ListedStrings(mods[1 - m])), 30 + unsigned(m));
    // The new version: each edited string in its place in its new form, each removed one emptied,
    // the added ones at the end.
    std::map<Text, Text> becomes;
    std::vector<bool> isEditedForm(plan.candidates.size(), false);
    for (std::size_t o = 0; o < plan.originals.size(); ++o) {
      becomes[plan.originals[o]] = plan.editedInto[o] ? plan.candidates[*plan.editedInto[o]] : "";
      if (plan.editedInto[o])
        isEditedForm[*plan.editedInto[o]] = true;
    }
    Text updated;
    std::size_t from = 0;
    for (const SourceRange& range : QuotedStringRanges(old)) {
      const Text string = old.substr(range.begin + 1, range.end - range.begin - 2);
      const auto edited = becomes.find(string);
      updated += old.substr(from, range.begin + 1 - from);
      updated += edited == becomes.end() ? string : edited->second;
      updated += '"';
      from = range.end;
    }
    updated += old.substr(from);
    for (std::size_t c = 0; c < plan.candidates.size(); ++c) {
      if (!isEditedForm[c])
        updated += "\r\nAdded(\"" + plan.candidates[c] + "\");";
    }
    // A translator's list of every listed string.
    Text list;
    std::map<Text, Text> originalOf;  // by translation
    for (const Text& string : listed) {
      const Text translation = Utf8ToAnsi("译") + string;
      originalOf[translation] = string;
      list += "\"" + string + "\"---\"" + translation + "\"\n";
    }
    const Outcome update =
        Zantrel({"update", File("new.cs", AnsiToUtf8(updated)), File("list.txt", AnsiToUtf8(list)),
                 "--old", File("old.cs", AnsiToUtf8(old)), "-o", Path("kept.txt"), "--suggest",
                 Path("proposals.txt")});
    ASSERT_EQ(update.status, kExitDone) << update.err;

    const std::unordered_set<Text> newStrings = [&] {
      std::unordered_set<Text> strings;
      for (const SourceRange& range : QuotedStringRanges(updated))
        strings.insert(updated.substr(range.begin + 1, range.end - range.begin - 2));
      return strings;
    }();
    // Every unchanged row, in order, and the rows whose quoted string the new version still holds
    // elsewhere, in another letter case or between the quotes of two strings.
    const Text foldedNew = CaseFolded(updated);
    const auto stillHeld = [&foldedNew](const Text& string) {
      return foldedNew.find(CaseFolded("\"" + string + "\"")) != Text::npos;
    };
    Text kept;
    for (const Text& string : listed) {
      if (!becomes.contains(string) || stillHeld(string))
        kept += "\"" + string + "\"---\"" + Utf8ToAnsi("译") + string + "\"\n";
    }
    EXPECT_TRUE(Read("kept.txt") == AnsiToUtf8(kept));

    std::map<Text, Text> proposed;  // original -> proposal
    for (const Text& row : SplitText(Utf8ToAnsi(Read("proposals.txt")), "\n")) {
      const TextList columns = SplitText(row, "---");
      ASSERT_EQ(columns.size(), 2u) << AnsiToUtf8(row);
      const Text proposal = columns[0].substr(1, columns[0].size() - 2);
      const Text translation = columns[1].substr(1, columns[1].size() - 2);
      EXPECT_TRUE(newStrings.contains(proposal)) << AnsiToUtf8(proposal);
      ASSERT_TRUE(originalOf.contains(translation));
      proposed[originalOf[translation]] = proposal;
    }
    std::size_t edited = 0, right = 0, removed = 0, removedProposed = 0;
    for (std::size_t o = 0; o < plan.originals.size(); ++o) {
      const auto proposal = proposed.find(plan.originals[o]);
      if (!plan.editedInto[o]) {
        ++removed;
        removedProposed += proposal != proposed.end() ? 1u : 0u;
      } else if (!stillHeld(plan.originals[o])) {
        ++edited;
        right +=
            proposal != proposed.end() && proposal->second == plan.candidates[*plan.editedInto[o]]
                ? 1u
                : 0u;
      }
    }
    std::cout << right << " of " << edited << " edited strings proposed right, " << removedProposed
              << " of " << removed << " removed ones given a proposal\n";
    EXPECT_GE(20 * right, 19 * edited);
    EXPECT_LE(removed < 20 ? removedProposed : 20 * removedProposed, removed < 20 ? 1u : removed);
  }
}

}  // namespace
}  // namespace zantrel
