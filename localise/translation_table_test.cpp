#include "localise/translation_table.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace zantrel {
namespace {

const Text kGood = "\"ok\"---\"fine\"";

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
      {"empty lines at the end leave a CR", kGood + "\r\n\r\n\r\n", {{"\"ok\"", "\"fine\"\r", 1}}},
      {"empty lines at the start leave an LF", "\r\n\r\n" + kGood, {{"\n\"ok\"", "\"fine\"", 3}}},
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
       {{"\n\"ok\"", "\"fine\"\r", 3}}},
      {"the same find twice",
       "\"Yes\"---\"1\"\r\n\"Yes\"---\"2\"",
       {{"\"Yes\"", "\"1\"", 1}, {"\"Yes\"", "\"2\"", 2}}},
      // Taken as the second byte of a character, the CR is no line break to the cut.
      {"a lone lead byte before a line break takes the next line into its row",
       "\"a\"---\"b\"\x80\r\n\"c\"---\"d\"\r\n\"e\"---\"f\"",
       {{"\"a\"", "\"b\"\x80\r\n\"c\"", 1}, {"\"e\"", "\"f\"", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Result<TranslationTable> table = ParseTranslationList(c.list);
    ASSERT_TRUE(table) << static_cast<int>(table.failure().problem);
    EXPECT_EQ(*table, c.rows);
  }
}

TEST(ParseTranslationList, RejectsListsOutsideTheFormat) {
  struct Case {
    const char* label;
    Text list;
    std::size_t line;  // that the rejection names
  } cases[] = {
      {"empty", "", 1},
      {"no quotes", Utf8ToAnsi("this 's an example---这是一个例子"), 1},
      {"no quoted separator: its first line that holds anything", "\n\r\n\"a\" ---\"b\"", 3},
      {"every separator has a blank", "\"a\" ---\"b\"\r\n\"c\"--- \"d\"", 1},
      {"a line without a separator", kGood + "\r\n\"lonely\"", 2},
      {"a line with nothing after its separator", kGood + "\r\n\r\n\"a\"---", 3},
      {"a separator alone", kGood + "\n---", 2},
      {"only separators", "---\r\n---", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Result<TranslationTable> table = ParseTranslationList(c.list);
    ASSERT_FALSE(table);
    EXPECT_EQ(table.failure(), (Failure{Problem::kListRejected, {}, c.line}));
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ListLines(c.list), c.lines);
  }
}

}  // namespace
}  // namespace zantrel
