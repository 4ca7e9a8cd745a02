/*
 * Tests for reading a translation list: ParseTranslationList turns lines into rows numbered as
 * ListLines counts them, or rejects the list by naming a line and an excerpt of it. ListLines
 * splits text at every kind of line break, and CutListLine and FoldListLine are checked to read a
 * raw line exactly as the parse does. Each test runs a table of labelled cases under SCOPED_TRACE,
 * so a failure names its case.
 */
#include "localise/translation_table.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace zantrel {
namespace {

// A line whose separator stands between quotes; a list needs one such line to be accepted, so
// cases append it to test their other lines (the four-hyphen line's ----, with a quote on each
// side, holds no quoted "---").
const Text kGood = "\"ok\"---\"fine\"";

// Quotes a converted string as a folded column reads, so expected rows can be written in readable
// Chinese.
Text Q(std::string_view utf8) {
  return ConcatText({"\"", Utf8ToAnsi(utf8), "\""});
}

TEST(ParseTranslationList, CutsLinesIntoRows) {
  struct Case {
    const char* label;
    Text list;
    TranslationTable rows;
  } cases[] = {
      {"the example list",
       Utf8ToAnsi("\"this 's an example\"---\"这是一个例子\"\r\n"
                  "\"every row is in this format\"---\"每一行都是这种格式\""),
       {{Q("this 's an example"), Q("这是一个例子"), 1},
        {Q("every row is in this format"), Q("每一行都是这种格式"), 2}}},
      {"full-width quotes",
       Utf8ToAnsi("“this 's an example”---“这是一个例子”\r\n"
                  "“every row is in this format”---“每一行都是这种格式”"),
       {{Q("this 's an example"), Q("这是一个例子"), 1},
        {Q("every row is in this format"), Q("每一行都是这种格式"), 2}}},
      {"blanks next to a separator belong to the columns",
       kGood + "\r\n\"a\" --- \"b\"",
       {{"\"ok\"", "\"fine\"", 1}, {"\"a\" ", " \"b\"", 2}}},
      {"a blank before the first quote",
       kGood + "\r\n \"a\"---\"b\"",
       {{"\"ok\"", "\"fine\"", 1}, {" \"a\"", "\"b\"", 2}}},
      {"four hyphens",
       "\"A\"----\"B\"\r\n" + kGood,
       {{"\"A\"", "-\"B\"", 1}, {"\"ok\"", "\"fine\"", 2}}},
      {"six hyphens",
       "\"A\"------\"B\"\r\n" + kGood,
       {{"\"A\"", "", 1}, {"\"ok\"", "\"fine\"", 2}}},
      {"a third column is dropped", "\"A\"---\"B\"---\"C\"", {{"\"A\"", "\"B\"", 1}}},
      {"an empty find", "---\"x\"\r\n" + kGood, {{"", "\"x\"", 1}, {"\"ok\"", "\"fine\"", 2}}},
      {"two quotes as the translation", "\"A\"---\"\"", {{"\"A\"", "\"\"", 1}}},
      {"full-width marks in a translation",
       Utf8ToAnsi("\"A\"---“你好，世界。”"),
       {{"\"A\"", Utf8ToAnsi("\"你好,世界.\""), 1}}},
      {"a final CR LF changes nothing", kGood + "\r\n", {{"\"ok\"", "\"fine\"", 1}}},
      {"blank lines between lines",
       kGood + "\r\n\r\n\r\n\"a\"---\"b\"",
       {{"\"ok\"", "\"fine\"", 1}, {"\"a\"", "\"b\"", 4}}},
      // An empty line at either end, as a pasted or hand-edited list often has, changes nothing.
      {"empty lines at the end", kGood + "\r\n\r\n\r\n", {{"\"ok\"", "\"fine\"", 1}}},
      {"empty lines at the start", "\r\n\r\n" + kGood, {{"\"ok\"", "\"fine\"", 3}}},
      {"lines of blanks are empty wherever they stand",
       " \t\r\n" + kGood + "\r\n\xA1\xA1 \r\n\"a\"---\"b\"\r\n\t\r\n",
       {{"\"ok\"", "\"fine\"", 2}, {"\"a\"", "\"b\"", 4}}},
      // The box shows these as line breaks; taken as bytes, the LF and the next line's find
      // would end up inside a translation and in the user's source.
      {"LF alone ends a line",
       "\"a\"---\"b\"\n\"c\"---\"d\"\n",
       {{"\"a\"", "\"b\"", 1}, {"\"c\"", "\"d\"", 2}}},
      {"CR alone ends a line",
       "\"a\"---\"b\"\r\"c\"---\"d\"",
       {{"\"a\"", "\"b\"", 1}, {"\"c\"", "\"d\"", 2}}},
      {"LF CR is two line breaks",
       "\"a\"---\"b\"\n\r\"c\"---\"d\"",
       {{"\"a\"", "\"b\"", 1}, {"\"c\"", "\"d\"", 3}}},
      {"LF-only empty lines at the ends act as CR LF ones",
       "\n\n" + kGood + "\n\n\n",
       {{"\"ok\"", "\"fine\"", 3}}},
      {"the same find twice",
       "\"Yes\"---\"1\"\r\n\"Yes\"---\"2\"",
       {{"\"Yes\"", "\"1\"", 1}, {"\"Yes\"", "\"2\"", 2}}},
      {"a lone lead byte before a line break stays in its line",
       "\"a\"---\"b\"\x80\r\n\"c\"---\"d\"\r\n\"e\"---\"f\"",
       {{"\"a\"", "\"b\"\x80", 1}, {"\"c\"", "\"d\"", 2}, {"\"e\"", "\"f\"", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Result<TranslationTable> table = ParseTranslationList(c.list);
    // The problem is printed as a number so that a rejection shows its reason, and the ASSERT ends
    // the test before *table is read.
    ASSERT_TRUE(table) << static_cast<int>(table.failure().problem);
    EXPECT_EQ(*table, c.rows);
  }
}

TEST(ParseTranslationList, RejectsListsOutsideTheFormat) {
  struct Case {
    const char* label;
    Text list;
    std::size_t line;  // that the rejection names
    // Cut from the raw line, not the folded one, by whole characters, so a two-byte character
    // counts once and is never split; the Chinese case keeps twenty characters with its full-width
    // comma unfolded.
    Text excerpt;      // its first 20 characters
  } cases[] = {
      {"empty", "", 1, ""},
      {"no quotes", Utf8ToAnsi("this 's an example---这是一个例子"), 1,
       Utf8ToAnsi("this 's an example--")},
      {"no quoted separator: its first line that is not blank", "\n \r\n\"a\" ---\"b\"", 3,
       "\"a\" ---\"b\""},
      {"every separator has a blank", "\"a\" ---\"b\"\r\n\"c\"--- \"d\"", 1, "\"a\" ---\"b\""},
      {"a line without a separator", kGood + "\r\n\"lonely\"", 2, "\"lonely\""},
      {"a line with nothing after its separator", kGood + "\r\n\r\n\"a\"---", 3, "\"a\"---"},
      {"a separator alone", kGood + "\n---", 2, "---"},
      {"only separators", "---\r\n---", 1, "---"},
      {"twenty characters, Chinese ones whole",
       kGood + "\r\n" + Utf8ToAnsi("没有分隔符的一行字，比二十个字还要长得多得多"), 2,
       Utf8ToAnsi("没有分隔符的一行字，比二十个字还要长得多")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Result<TranslationTable> table = ParseTranslationList(c.list);
    ASSERT_FALSE(table);
    EXPECT_EQ(table.failure().problem, Problem::kListRejected);
    EXPECT_EQ(table.failure().line, c.line);
    // The rejected list has no rows, so the failure's line and excerpt are all that lets a user
    // find the fault.
    EXPECT_EQ(table.failure().excerpt, c.excerpt);
  }
}

TEST(ListLines, EndAtEveryKindOfLineBreak) {
  struct Case {
    const char* label;
    std::string_view list;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"empty", "", {""}},
      {"one line", "a", {"a"}},
      {"CR LF, LF and CR", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"a final break ends in an empty line", "a\r\n", {"a", ""}},
      {"empty lines count", "\r\n\n\ra", {"", "", "", "a"}},
      {"a lead byte before a break is no part of it", "\x80\r\n\xB0", {"\x80", "\xB0"}},
  };
  // "LF CR is two breaks" because only a CR followed by an LF is paired: in "a\n\rb" the LF ends
  // "a", the CR ends an empty line, and "b" follows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ListLines(c.list), c.lines);
  }
}

// The checks and the update read a raw line's columns and full-width marks as the parse does.
TEST(ListLine, CutAndFoldedAsTheParseReadsIt) {
  struct Case {
    const char* label;
    Text line;
    std::string_view find;
    std::string_view replacement;
    // Every "---" counts here, though only the first two cut columns, so the parse can tell a line
    // with one separator and nothing after it.
    std::size_t separators;
  } cases[] = {
      {"no separator", "\"a\"", "\"a\"", "", 0},
      {"one", "\"a\"---\"b\"", "\"a\"", "\"b\"", 1},
      {"one at the end", "\"a\"---", "\"a\"", "", 1},
      {"a second drops the rest", "\"a\"---\"b\"---\"c\"", "\"a\"", "\"b\"", 2},
      {"four dashes", "a----b", "a", "-b", 1},
      // 81 2D is one character: the dashes after it are two, no separator.
      {"a dash as a character's second byte", "a\x81---", "a\x81---", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cut steps a whole character at a time, so a "---" can only be found where a character
    // starts, and the search stops once fewer than three bytes remain.
    const ListLineColumns columns = CutListLine(c.line);
    EXPECT_EQ(columns.find, c.find);
    EXPECT_EQ(columns.replacement, c.replacement);
    EXPECT_EQ(columns.separators, c.separators);
  }

  const Text marks = Utf8ToAnsi("“a，”---x。");
  const FoldedListLine folded = FoldListLine(marks);
  EXPECT_EQ(folded.text, "\"a,\"---x.");
  // One entry per byte of the folded text: each folded mark gives its single byte 1 plus its index
  // in kListFolds (“ 1, ” 2, 。 3, ， 4), and every other byte gives 0.
  EXPECT_EQ(folded.folds, (std::vector<std::uint8_t>{1, 0, 4, 2, 0, 0, 0, 0, 3}));
  // B0 A1 is one character, so the A1 B0 across it is no mark.
  const FoldedListLine across = FoldListLine("\xB0\xA1\xB0");
  EXPECT_EQ(across.text, "\xB0\xA1\xB0");
  // The line holds an A1 byte and so is walked, but no character matched a mark, so the all-zero
  // folds are cleared.
  EXPECT_TRUE(across.folds.empty());
}

}  // namespace
}  // namespace zantrel
