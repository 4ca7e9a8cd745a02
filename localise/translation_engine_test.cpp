#include "localise/translation_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "localise/engine/find_index.h"
#include "localise/testing/literal_row_loop.h"
#include "localise/testing/translation_cases.h"
#include "localise/testing/workloads.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// Equal texts, or where they part: long texts print only around the first difference.
::testing::AssertionResult SameBytes(const Text& actual, const Text& expected) {
  if (actual == expected)
    return ::testing::AssertionSuccess();
  const auto printed = [](std::string_view text, std::size_t at) {
    const std::size_t from = at > 40 ? at - 40 : 0;
    return ::testing::PrintToString(Text(text.substr(from, 80)));
  };
  const auto parted = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(parted.first - actual.begin());
  return ::testing::AssertionFailure()
         << "lengths " << actual.size() << " and " << expected.size() << ", first difference at "
         << at << "\n  actual:   " << printed(actual, at)
         << "\n  expected: " << printed(expected, at);
}

Text Q(std::string_view utf8) {
  return ConcatText({"\"", Utf8ToAnsi(utf8), "\""});
}

Text Repeat(std::string_view piece, std::size_t times) {
  Text text;
  for (std::size_t i = 0; i < times; ++i)
    text += piece;
  return text;
}

// A source, the rows run over it and the text they leave.
struct TextCase {
  const char* label;
  Text source;
  TranslationTable table;
  Text expected;
};

// Where a row looks depends on what the rows before it did, byte by byte.
TEST(TranslateSource, RowsSeeWhatEarlierRowsLeft) {
  const TextCase cases[] = {
      {"a match spans an earlier replacement",
       "\"a\" \"b\"",
       {{"\"a\"", "\"x"}, {"x \"b\"", "Y"}},
       "\"Y"},
      {"a replacement completes a later row's find", "ab", {{"a", "c"}, {"cb", "d"}}, "d"},
      {"a later row takes the earlier row's replacement first",
       "\"B\" \"A\"",
       {{"\"A\"", "\"B\""}, {"\"b\"", "\"C\""}},
       "\"C\" \"B\""},
      // a B0 B0 B0 " a ": the quote is the second byte of a character until the row deletes
      // "a" and the first B0, which leaves B0 B0 " a ".
      {"a match ending inside a character makes a later quote start one",
       "a\xB0\xB0\xB0\"a\"",
       {{"A\xB0", ""}, {"\"a\"", "\"b\""}},
       "\xB0\xB0\"b\""},
      {"a replacement ending in a high-bit byte does too",
       "x\xB0\xB0\xB0\"a\"",
       {{"x", "\xB0"}, {"\"a\"", "\"b\""}},
       "\xB0\xB0\xB0\xB0\"b\""},
      {"and a quote that started a character stops starting one",
       "\xB0\xB0\"a\" \"a\"",
       {{"\xB0\xB0", "\xB0"}, {"\"a\"", "\"b\""}},
       "\xB0\"a\" \"b\""},
      {"a replacement just before a quoted string makes its quote a second byte",
       "\"a\"x\"b\"",
       {{"x", "\xB0"}, {"\"b\"", "\"c\""}},
       "\"a\"\xB0\"b\""},
      {"a row further back makes a quote after high-bit bytes a second byte",
       "x\xB0\xB0\"a\"",
       {{"x", "\xB0"}, {"\"a\"", "\"b\""}},
       "\xB0\xB0\xB0\"a\""},
      // Rows 1 and 2 change what the quote after "a" pairs with; row 3 needs the new pair.
      {"the quote after a string was replaced by bytes that do not start with a quote",
       "\"a\"\"b\"",
       {{"\"b\"", "Zb\""}, {"\"a\"", "\"c\""}, {"\"Zb\"", "!"}},
       "\"c!"},
      {"a quote was put between a string and the next quote",
       "\"a\"x\"b\"",
       {{"x", "\""}, {"\"a\"", "\"c\""}, {"\"\"", "!"}},
       "\"c!\"b\""},
      {"letters fold in second bytes too", "\x81\x41\"q\"", {{"\x81\x61\"Q\"", "ok"}}, "ok"},
      {"a find with a blank before its quote needs the blank",
       "x\"a\" \"a\"",
       {{" \"a\"", "B"}},
       "x\"a\"B"},
      {"a find running past its closing quote", "\"a\"b \"a\"c", {{"\"A\"C", "D"}}, "\"a\"b D"},
      {"duplicate rows take the occurrences in turn",
       "\"a\"\"a\"\"a\"",
       {{"\"a\"", "1"}, {"\"a\"", "2"}, {"\"A\"", "3"}, {"\"a\"", "4"}},
       "123"},
      {"the fix-up meets a pattern that a row put together",
       "[\".\"X)]",
       {{"x", "\xA3\xA9"}},
       "[\".).\")]"},
      {"the fix-up leaves a pattern that does not start a character",
       "\xB0.\"\xA3\xA9)]",
       {},
       "\xB0.\"\xA3\xA9)]"},

      {"case is ignored",
       "s = \"This 's an example\";",
       {{Q("this 's an example"), Q("这是一个例子")}},
       "s = " + Q("这是一个例子") + ";"},
      {"a missing find changes nothing",
       "\"a\" \"b\"",
       {{"\"zz\"", "\"y\""}, {"\"b\"", "\"c\""}},
       "\"a\" \"c\""},
      {"same find twice",
       "\"Yes\" \"Yes\" \"Yes\"",
       {{"\"Yes\"", Q("是")}, {"\"Yes\"", Q("好")}},
       Q("是") + " " + Q("好") + " \"Yes\""},
      {"replacement equal to find",
       "\"Yes\" \"Yes\"",
       {{"\"Yes\"", "\"Yes\""}, {"\"Yes\"", Q("好")}},
       Q("好") + " \"Yes\""},
      {"a later row meets an earlier replacement",
       "\"A\" \"B\"",
       {{"\"A\"", "\"B\""}, {"\"B\"", "\"C\""}},
       "\"C\" \"B\""},
      {"rows are never repeated", "\"A\" \"B\"", {{"\"A\"", "\"A\" \"A\""}}, "\"A\" \"A\" \"B\""},
      {"an empty replacement deletes", "x\"A\"y", {{"\"A\"", ""}}, "xy"},
      {"a find without quotes matches inside words", "book OK", {{"ok", "X"}}, "boX OK"},
      {"an empty find", "abc", {{"", "X"}}, "abc"},
      {"a CR left by trailing empty lines", "\"a\" \"b\"", {{"\"a\"", "\"x\"\r"}}, "\"x\"\r \"b\""},
      {"an LF find takes the line break with it", "x\r\n\"a\"", {{"\n\"a\"", "\"b\""}}, "x\r\"b\""},
      {"empty source", "", {{"\"a\"", "\"b\""}}, ""},
      {"the fix-up also without any row matching",
       "[\"x.\"\xA3\xA9)]",
       {{"\"zz\"", "\"y\""}},
       "[\"x.).\")]"},
      {"the fix-up after the rows", "(\"a\")]", {{"\"a\"", "\"b.\"\xA3\xA9"}}, "(\"b.).\")]"},
      {"a match may not start inside a character",
       "\xB0\"a\" \"a\"",
       {{"\"a\"", "\"b\""}},
       "\xB0\"a\" \"b\""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(TranslateSource(c.source, c.table), c.expected);
  }
}

// What a replacement changes can reach far from it: over a long run of high-bit bytes, or through
// a find much longer than the bytes the engine looks at first.
TEST(TranslateSource, ChangesReachFarFromTheReplacement) {
  const Text run = Repeat("\xB0", 2001);
  const Text ys = Repeat("y", 2500);
  const Text ks = Repeat("k", 100);
  const Text xs = Repeat("x", 300);
  const TextCase cases[] = {
      {"one more high-bit byte makes the quote after a long run start a character",
       "a" + run + "\"q\"",
       {{"a", "\xB0"}, {"\"q\"", "\"r\""}},
       "\xB0" + run + "\"r\""},
      {"one fewer makes it stop starting one",
       "a\xB0" + run + "\"q\"",
       {{"A\xB0", ""}, {"\"q\"", "\"r\""}},
       run + "\"q\""},
      {"a long string is completed in its middle",
       "\"" + ys + "Z" + ys + "\"",
       {{"z", "y"}, {"\"" + ys + "y" + ys + "\"", "\"done\""}},
       "\"done\""},
      {"a long tail after the closing quote",
       "\"a" + Text("Z") + xs,
       {{"z", "\""}, {"\"a\"" + xs, "ok"}},
       "ok"},
      {"a long find without quotes across a replacement",
       ks + "Z" + ks,
       {{"z", "k"}, {ks + "k" + ks, "K"}},
       "K"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(SameBytes(TranslateSource(c.source, c.table), c.expected));
    EXPECT_TRUE(SameBytes(testing::LiteralRowLoop(c.source, c.table).text, c.expected))
        << "the case itself";
  }
}

// Finds longer than detail::kLongFind are searched for in the whole text when their row comes,
// while the windows around replacements look out only for the shorter ones.
TEST(TranslateSource, LongFindsTakeTheirFirstOccurrence) {
  // Every find below that holds `pad` is long.
  const Text pad = Repeat("x", detail::kLongFind + 1);
  const Text padUpper = Repeat("X", detail::kLongFind + 1);
  const Text tail = Repeat("t", detail::kLongFind);
  const Text quoted = "\"" + pad + "\"";
  const TextCase cases[] = {
      {"a replacement puts in the first byte of the first occurrence",
       "-" + pad + "\" " + quoted,
       {{"-", "\""}, {quoted, "L"}},
       "L " + quoted},
      {"a replacement completes one inside a string of the source",
       "\"" + pad + "-\" " + quoted,
       {{"-", ""}, {quoted, "L"}},
       "L " + quoted},
      {"one in the untouched source, in other letters",
       "a \"" + padUpper + "\" b",
       {{quoted, "L"}},
       "a L b"},
      {"a find of letters only, in other letters",
       "ab " + padUpper + " " + pad,
       {{pad, "L"}, {pad, "M"}},
       "ab L M"},
      {"an earlier row destroys the first occurrence",
       quoted + " " + quoted,
       {{"\"x", "\"y"}, {quoted, "L"}},
       "\"y" + pad.substr(1) + "\" L"},
      {"an earlier row uses up the first occurrence",
       quoted + quoted,
       {{quoted, "1"}, {quoted, "2"}, {quoted, "3"}},
       "12"},
      {"one that does not start a character is passed over",
       "\xB0" + quoted + " " + quoted,
       {{quoted, "L"}},
       "\xB0" + quoted + " L"},
      {"a replacement makes its first byte a second byte",
       "\xB0\xB0" + quoted,
       {{"\xB0\xB0", "\xB0"}, {quoted, "L"}},
       "\xB0" + quoted},
      // “ and ” are quotes by the time a row is read: a quoted string then holds quotes, and the
      // stretch after its second quote can be as long as the string.
      {"quotes inside, the part after the second one long",
       "\"s\" \"a\"" + tail + "\"b\" \"s\"",
       {{"\"s\"", "\"t\""}, {"\"A\"" + tail + "\"B\"", "L"}, {"\"s\"", "\"u\""}},
       "\"t\" L \"u\""},
      {"short rows make and use what a long row left",
       "\"k\" " + quoted + " \"k\"",
       {{"\"k\"", quoted}, {quoted, "\"k\""}, {"\"k\"", "m"}, {quoted, "n"}},
       "m n \"k\""},
      {"a long row's replacement completes a short row's find",
       quoted + "y\"",
       {{quoted, "\"x"}, {"\"xy\"", "ok"}},
       "ok"},
      {"one that occurs nowhere",
       quoted,
       {{"\"" + pad + "y\"", "L"}, {"x", "y"}},
       "\"y" + pad.substr(1) + "\""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    const Translation literal = testing::LiteralRowLoop(c.source, c.table);
    ASSERT_TRUE(SameBytes(literal.text, c.expected)) << "the case itself";
    const Translation engine = TranslateSourceWithMatches(c.source, c.table);
    EXPECT_TRUE(SameBytes(engine.text, literal.text));
    EXPECT_EQ(engine.rowMatched, literal.rowMatched);
    EXPECT_EQ(engine.untouched, literal.untouched);
  }
}

// Which rows replaced something: the record a report of unmatched rows is built from.
TEST(TranslateSource, RecordsWhichRowsMatched) {
  struct Case {
    const char* label;
    Text source;
    TranslationTable table;
    std::vector<bool> rowMatched;
  } cases[] = {
      {"a find in the source, one that is not, an empty one",
       "\"a\" \"b\"",
       {{"\"b\"", "x"}, {"\"c\"", "y"}, {"", "z"}},
       {true, false, false}},
      {"letters fold", "\"Ab\"", {{"\"aB\"", "x"}}, {true}},
      {"a repeated row takes the occurrences in turn until none is left",
       "\"a\"\"a\"",
       {{"\"a\"", "1"}, {"\"a\"", "2"}, {"\"a\"", "3"}},
       {true, true, false}},
      {"an earlier row takes away a later row's only occurrence",
       "\"a\"",
       {{"a", "b"}, {"\"a\"", "x"}},
       {true, false}},
      {"an earlier row makes the occurrence a later row needs",
       "\"a\"",
       {{"a", "b"}, {"\"b\"", "x"}},
       {true, true}},
      {"a replacement that leaves the bytes as they were still matched",
       "\"a\"",
       {{"\"A\"", "\"a\""}},
       {true}},
      {"bytes that match but do not start a character", "\xB0\"a\"", {{"\"a\"", "x"}}, {false}},
      {"an empty source", "", {{"a", "b"}}, {false}},
      {"an empty table", "\"a\"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Translation translation = TranslateSourceWithMatches(c.source, c.table);
    EXPECT_EQ(translation.rowMatched, c.rowMatched);
    EXPECT_EQ(translation.text, TranslateSource(c.source, c.table));
    EXPECT_EQ(testing::LiteralRowLoop(c.source, c.table).rowMatched, c.rowMatched)
        << "the case itself";
  }
}

// The engine against the row loop it stands in for, on generated cases that favour the hard
// ones. The seed is fixed so a failure repeats; the case number finds it again.
TEST(TranslateSource, SameBytesAndRowsAsTheRowLoop) {
  std::mt19937 rng(20240611);
  const std::function<std::uint32_t()> next = [&rng] { return static_cast<std::uint32_t>(rng()); };
  for (int n = 0; n < 20000; ++n) {
    const testing::TranslationCase c = testing::MakeTranslationCase(next);
    // Every other case records where the rows landed, which must change nothing else.
    const bool landings = n % 2 == 1;
    const Translation engine = TranslateSourceWithMatches(c.source, c.table, landings);
    const Translation literal = testing::LiteralRowLoop(c.source, c.table, landings);
    ASSERT_TRUE(SameBytes(engine.text, literal.text)) << "case " << n;
    ASSERT_EQ(engine.rowMatched, literal.rowMatched) << "case " << n;
    ASSERT_EQ(engine.untouched, literal.untouched) << "case " << n;
    ASSERT_EQ(engine.landings, literal.landings) << "case " << n;
  }
}

// The same with long runs of one letter grown into the cases, so that rows whose finds are
// searched for in the whole text and rows that rely on windows reaching far mix.
TEST(TranslateSource, SameBytesAndRowsAsTheRowLoopWithLongFinds) {
  std::mt19937 rng(20261213);
  const std::function<std::uint32_t()> next = [&rng] { return static_cast<std::uint32_t>(rng()); };
  for (int n = 0; n < 2000; ++n) {
    const testing::TranslationCase c = testing::WithLongRuns(testing::MakeTranslationCase(next));
    const bool landings = n % 2 == 1;
    const Translation engine = TranslateSourceWithMatches(c.source, c.table, landings);
    const Translation literal = testing::LiteralRowLoop(c.source, c.table, landings);
    ASSERT_TRUE(SameBytes(engine.text, literal.text)) << "case " << n;
    ASSERT_EQ(engine.rowMatched, literal.rowMatched) << "case " << n;
    ASSERT_EQ(engine.untouched, literal.untouched) << "case " << n;
    ASSERT_EQ(engine.landings, literal.landings) << "case " << n;
  }
}

// The result is written and fixed up piece by piece, a stretch at a time. Here every boundary
// between pieces splits a pattern: the source holds ." <k> ）)] and each row turns <k> into ）)].",
// so wherever the fix-up stops for a while, a pattern lies across that place.
TEST(TranslateSource, FixUpAcrossPieces) {
  Text source;
  TranslationTable table;
  for (int k = 0; source.size() < 100'000; ++k) {
    const Text tag = "<" + std::to_string(k) + ">";
    source += ".\"" + tag + "\xA3\xA9)]" + Repeat("x", 600);
    table.push_back({tag, "\xA3\xA9)].\""});
  }
  const Text result = TranslateSource(source, table);
  EXPECT_TRUE(SameBytes(result, testing::LiteralRowLoop(source, table).text));
  EXPECT_EQ(result.find("\xA3\xA9"), Text::npos) << "every pattern is fixed up";
}

// A mod-shaped source with Chinese and English strings and a table built as a translator builds
// one: dropped, missing, repeated and recased strings, translations of other lengths.
TEST(TranslateSource, SameBytesAndRowsAsTheRowLoopOnAModSource) {
  const Text source = testing::GenerateModSource(100'000, 7);
  const TranslationTable table = testing::BuildTranslationTable(source, 0, 8);
  ASSERT_GT(table.size(), 150u);
  const Translation engine = TranslateSourceWithMatches(source, table, /*landings=*/true);
  const Translation literal = testing::LiteralRowLoop(source, table, /*landings=*/true);
  EXPECT_TRUE(SameBytes(engine.text, literal.text));
  EXPECT_EQ(engine.rowMatched, literal.rowMatched);
  EXPECT_EQ(engine.untouched, literal.untouched);
  EXPECT_TRUE(engine.landings == literal.landings);
  const auto unmatched = std::count(engine.rowMatched.begin(), engine.rowMatched.end(), false);
  EXPECT_GT(unmatched, 0) << "the table has rows that match nothing";
  EXPECT_LT(unmatched, static_cast<std::ptrdiff_t>(table.size()) / 2);
}

}  // namespace
}  // namespace zantrel
