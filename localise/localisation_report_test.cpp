#include "localise/localisation_report.h"

#include <gtest/gtest.h>

namespace zantrel {
namespace {

TEST(ReportLocalisation, NamesTheRowsThatMatchedNothingByTheirLines) {
  struct Case {
    const char* label;
    Text list;
    std::vector<std::size_t> lines;  // of the rows, which all matched nothing
  };
  const Case cases[] = {
      {"CR LF", "\"a\"---\"1\"\r\n\"b\"---\"2\"", {1, 2}},
      {"blank lines between", "\"a\"---\"1\"\r\n\r\n\r\n\"b\"---\"2\"\r\n", {1, 4}},
      {"empty lines first", "\r\n\r\n\"a\"---\"1\"", {3}},
      {"LF and CR alone", "\"a\"---\"1\"\n\n\"b\"---\"2\"\r\"c\"---\"3\"", {1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Result<TranslationTable> table = ParseTranslationList(c.list);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), c.lines.size());
    const LocalisationReport report =
        ReportLocalisation(*table, std::vector<bool>(table->size(), false), "", {});
    std::vector<std::size_t> lines;
    for (const TranslationRow& row : report.unmatched)
      lines.push_back(row.line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(report.unmatched.front().find, table->front().find);
  }
}

TEST(ReportLocalisation, ListsTheStringsNoRowTouched) {
  //                         0123456789012345678901234
  const std::string_view source = "\"a\" \"b\" \"c\" \"d\"";
  const LocalisationReport report = ReportLocalisation(
      {{"\"b\"", "\"x\""}}, {true}, source, std::vector<SourceRange>{{0, 4}, {7, 9}, {10, 15}});
  EXPECT_TRUE(report.unmatched.empty());
  // "b" was replaced; "c" lost its opening quote to a replacement that ended at byte 8.
  EXPECT_EQ(report.untranslated, (std::vector<Text>{"a", "d"}));
}

// A row kept as it is, on purpose, says so of every occurrence of its string.
TEST(ReportLocalisation, AStringKeptAsItIsIsNotLeftToTranslate) {
  const std::string_view source = "\"HP\" \"hp\" \"MP\" \"MP\" \"Go\"";
  const TranslationTable table = {{"\"HP\"", "\"HP\"", 1}, {"\"MP\"", "\"魔法\"", 2}};
  const Translation translation = TranslateSourceWithMatches(source, table);
  EXPECT_EQ(
      ReportLocalisation(table, translation.rowMatched, source, translation.untouched).untranslated,
      (std::vector<Text>{"MP", "Go"}));
}

}  // namespace
}  // namespace zantrel
