/*
 * Tests the extraction of double-quoted strings and the byte ranges the report uses for them.
 * Table cases check the normalised lines and the count. Inputs where no quote pairs up on its line
 * must fail with kNothingQuoted. A corpus mod checks that every extracted line stands quoted in
 * the source, in order. The last test rebuilds the extraction from QuotedStringRanges and requires
 * the same text that ExtractQuotedStrings gives.
 */
#include "localise/extract_quoted_strings.h"

#include <gtest/gtest.h>

#include "localise/normalise_line_block.h"
#include "localise/testing/corpus.h"
#include "localise/testing/workloads.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

TEST(ExtractQuotedStrings, ListsTheQuotedStringsOnePerLine) {
  // The expected lines are the normalised ones, so they can differ from the raw join while count
  // still counts every string: "x, then empty" joins to "x\r\n\r\n" and shows as "x\r". In the LF
  // case the first quote is passed over, and the pair closing def and opening g gives " ".
  struct Case {
    const char* label;
    std::string_view source;
    std::string_view extracted;
    std::int32_t count;
  } cases[] = {
      {"two strings", "a = \"Hello\"; b = \"World\";", "Hello\r\nWorld", 2},
      {"only the empty string", "x = \"\";", "", 1},
      {"empty, then x", "\"\" \"x\"", "x", 2},
      {"x, empty, y", "\"x\" \"\" \"y\"", "x\r\ny", 3},
      {"x, then empty: a lone CR", "\"x\" \"\"", "x\r", 2},
      {"the same string twice", "\"a\" \"a\"", "a\r\na", 2},
      {"a quote without partner before LF is passed over", "\"abc\r\ndef\" \"g\"", " ", 1},
      {"a backslash escapes nothing", "\"a\\\"b\"", "a\\", 1},
      {"Chinese and invalid bytes", "\"\xD6\xD0\xCE\xC4\" \"\x80\xFF\" \"\xB0\"",
       "\xD6\xD0\xCE\xC4\r\n\x80\xFF\r\n\xB0", 3},
      {"CR inside a string", "\"a\rb\"", "a\rb", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Result<ExtractedStrings> extracted = ExtractQuotedStrings(c.source);
    ASSERT_TRUE(extracted);
    EXPECT_EQ(extracted->count, c.count);
    EXPECT_EQ(extracted->lines, c.extracted);
  }
}

TEST(ExtractQuotedStrings, NothingQuotedSaysSo) {
  for (std::string_view source : {"", "no quotes", "\"a\r\nb\"", "\"unclosed"}) {
    SCOPED_TRACE(::testing::PrintToString(source));
    const Result<ExtractedStrings> extracted = ExtractQuotedStrings(source);
    ASSERT_FALSE(extracted);
    EXPECT_EQ(extracted.failure(), Failure{Problem::kNothingQuoted});
  }
}

// A real mod, pasted as a translator would: every extracted line is a string that stands between
// quotes in the source, in source order.
TEST(ExtractQuotedStrings, RealModSource) {
  // Without the corpus file there is nothing to compare, so the test is skipped rather than
  // failed.
  const std::optional<std::string> utf8 = testing::ReadCorpusFile("taiwu-mods.cs");
  if (!utf8)
    GTEST_SKIP() << "THE REAL MOD IS MISSING";
  const Text source = Utf8ToAnsi(*utf8);
  const Result<ExtractedStrings> extracted = ExtractQuotedStrings(source);
  ASSERT_TRUE(extracted);
  ASSERT_FALSE(extracted->lines.empty());
  std::size_t from = 0;
  for (const Text& line : SplitText(extracted->lines, "\r\n")) {
    const std::size_t at = source.find("\"" + line + "\"", from);
    ASSERT_NE(at, Text::npos) << line;
    // Each search starts at the previous string's closing quote, so a line found earlier in the
    // source fails the order check.
    from = at + line.size() + 1;
  }
}

// The quoted strings that the report looks at are the ones the window extracts.
TEST(QuotedStringRanges, AreWhatTheExtractionFinds) {
  // The appended quoted string keeps extraction from failing with kNothingQuoted when the corpus
  // file is absent and value_or gives an empty text.
  const Text sources[] = {
      Utf8ToAnsi(testing::ReadCorpusFile("taiwu-mods.cs").value_or("")) +
          "\"so that something is quoted\"",
      testing::GenerateModSource(200 << 10, 3),
      "\"abc\r\ndef\" \"g\"",           // a quote without a partner on its line
      "\"a\\\"b\"",                     // a backslash escapes nothing
      "x \"\xB0\" y \"\xB0\"\xB0\"\"",  // lead bytes before quotes
      "\"\" \"x\" \"",                  // empty strings, a quote left over
  };
  for (const Text& source : sources) {
    SCOPED_TRACE(source.substr(0, 40));
    Text joined;
    for (const SourceRange& range : QuotedStringRanges(source))
      joined += source.substr(range.begin + 1, range.end - range.begin - 2) + "\r\n";
    const Result<ExtractedStrings> extracted = ExtractQuotedStrings(source);
    ASSERT_TRUE(extracted);
    EXPECT_TRUE(NormaliseLineBlock(joined) == extracted->lines);
  }
}

}  // namespace
}  // namespace zantrel
