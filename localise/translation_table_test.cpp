#include "localise/translation_table.h"

#include <gtest/gtest.h>

#include "desktop/fake_desktop.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

const Text kRejected = Utf8ToAnsi("翻译匹配文本错误，检查标点符号，空格等");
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
       {{Q("this 's an example"), Q("这是一个例子")},
        {Q("every row is in this format"), Q("每一行都是这种格式")}}},
      {"full-width quotes",
       Utf8ToAnsi("“this 's an example”---“这是一个例子”\r\n"
                  "“every row is in this format”---“每一行都是这种格式”"),
       {{Q("this 's an example"), Q("这是一个例子")},
        {Q("every row is in this format"), Q("每一行都是这种格式")}}},
      {"blanks next to a separator belong to the columns",
       kGood + "\r\n\"a\" --- \"b\"",
       {{"\"ok\"", "\"fine\""}, {"\"a\" ", " \"b\""}}},
      {"a blank before the first quote",
       kGood + "\r\n \"a\"---\"b\"",
       {{"\"ok\"", "\"fine\""}, {" \"a\"", "\"b\""}}},
      {"four hyphens", "\"A\"----\"B\"\r\n" + kGood, {{"\"A\"", "-\"B\""}, {"\"ok\"", "\"fine\""}}},
      {"six hyphens", "\"A\"------\"B\"\r\n" + kGood, {{"\"A\"", ""}, {"\"ok\"", "\"fine\""}}},
      {"a third column is dropped", "\"A\"---\"B\"---\"C\"", {{"\"A\"", "\"B\""}}},
      {"an empty find", "---\"x\"\r\n" + kGood, {{"", "\"x\""}, {"\"ok\"", "\"fine\""}}},
      {"two quotes as the translation", "\"A\"---\"\"", {{"\"A\"", "\"\""}}},
      {"full-width marks in a translation",
       Utf8ToAnsi("\"A\"---“你好，世界。”"),
       {{"\"A\"", Utf8ToAnsi("\"你好,世界.\"")}}},
      {"a final CR LF changes nothing", kGood + "\r\n", {{"\"ok\"", "\"fine\""}}},
      {"blank lines between lines",
       kGood + "\r\n\r\n\r\n\"a\"---\"b\"",
       {{"\"ok\"", "\"fine\""}, {"\"a\"", "\"b\""}}},
      {"empty lines at the end leave a CR", kGood + "\r\n\r\n\r\n", {{"\"ok\"", "\"fine\"\r"}}},
      {"empty lines at the start leave an LF", "\r\n\r\n" + kGood, {{"\n\"ok\"", "\"fine\""}}},
      // The box shows these as line breaks; taken as bytes, the LF and the next line's find
      // would end up inside a translation and in the user's source.
      {"LF alone ends a line",
       "\"a\"---\"b\"\n\"c\"---\"d\"\n",
       {{"\"a\"", "\"b\""}, {"\"c\"", "\"d\""}}},
      {"CR alone ends a line",
       "\"a\"---\"b\"\r\"c\"---\"d\"",
       {{"\"a\"", "\"b\""}, {"\"c\"", "\"d\""}}},
      {"LF CR is two line breaks",
       "\"a\"---\"b\"\n\r\"c\"---\"d\"",
       {{"\"a\"", "\"b\""}, {"\"c\"", "\"d\""}}},
      {"LF-only empty lines at the ends act as CR LF ones",
       "\n\n" + kGood + "\n\n\n",
       {{"\n\"ok\"", "\"fine\"\r"}}},
      {"the same find twice",
       "\"Yes\"---\"1\"\r\n\"Yes\"---\"2\"",
       {{"\"Yes\"", "\"1\""}, {"\"Yes\"", "\"2\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeDesktop desktop;
    EXPECT_EQ(ParseTranslationList(desktop, c.list), c.rows);
    EXPECT_TRUE(desktop.messages.empty());
  }
}

TEST(ParseTranslationList, RejectsListsOutsideTheFormat) {
  struct Case {
    const char* label;
    Text list;
  } cases[] = {
      {"empty", ""},
      {"no quotes", Utf8ToAnsi("this 's an example---这是一个例子")},
      {"every separator has a blank", "\"a\" ---\"b\"\r\n\"c\"--- \"d\""},
      {"a line without a separator", kGood + "\r\n\"lonely\""},
      {"a line with nothing after its separator", kGood + "\r\n\"a\"---"},
      {"a separator alone", kGood + "\r\n---"},
      {"only separators", "---\r\n---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeDesktop desktop;
    EXPECT_EQ(ParseTranslationList(desktop, c.list), std::nullopt);
    EXPECT_EQ(desktop.messages,
              (std::vector<FakeDesktop::Message>{{kRejected, kStyleOk, Text(kDefaultCaption)}}));
  }
}

}  // namespace
}  // namespace zantrel
