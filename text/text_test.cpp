/*
 * Table-driven tests for the byte-string operations: each test lists labelled cases, and
 * SCOPED_TRACE tags any failing expectation with its label. The cases push signed arguments to
 * INT_MIN, INT_MAX, zero and negatives, and cover empty inputs. They also pin the character rules:
 * a scan starts only where a character starts, any byte from 0x80 up leads a two-byte character
 * unless it is the last byte, and folding changes A-Z alone, second bytes included.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include <climits>

namespace zantrel {
namespace {

// One table drives both ends, since TextRight clamps counts the same way TextLeft does.
TEST(TextLeftRight, CountBytesAndClampEveryCount) {
  struct Case {
    const char* label;
    std::string_view text;
    std::int32_t n;
    std::string_view left;
    std::string_view right;
  } cases[] = {
      {"more than length", "abc", 5, "abc", "abc"},
      {"zero", "abc", 0, "", ""},
      {"negative", "abc", -1, "", ""},
      {"INT_MIN", "abc", INT_MIN, "", ""},
      {"INT_MAX", "abc", INT_MAX, "abc", "abc"},
      {"part", "abc", 2, "ab", "bc"},
      {"cuts a two-byte character",
       "\xD6\xD0"
       "a",
       1, "\xD6", "a"},
      {"empty text", "", 3, "", ""},
  };
  // Each row runs both functions, so a single row checks the left and the right result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(TextLeft(c.text, c.n), c.left);
    EXPECT_EQ(TextRight(c.text, c.n), c.right);
  }
}

// The "start inside a character is not realigned" row begins at offset 1, the second byte, so
// "\xA1\x41" matches there and gives 2. From start 1 the walk jumps from 0 to 2 and finds no
// match.
TEST(FindText, PositionsStartsAndCharacterBoundaries) {
  struct Case {
    const char* label;
    std::string_view text;
    std::string_view needle;
    std::int32_t start;
    bool ignoreCase;
    // Either a 1-based position or -1 for no match.
    std::int32_t expected;
  } cases[] = {
      {"first", "abcabc", "c", 1, false, 3},
      {"counted from the text's start", "abcabc", "c", 4, false, 6},
      {"start 0 is start 1", "abcabc", "c", 0, false, 3},
      {"negative start", "abcabc", "c", -5, false, 3},
      {"INT_MIN start", "abcabc", "c", INT_MIN, false, 3},
      {"start past the end", "abc", "c", 4, false, -1},
      {"INT_MAX start", "abc", "c", INT_MAX, false, -1},
      {"empty needle gives 1, not start", "abc", "", 3, false, 1},
      {"empty needle past the end", "abc", "", 4, false, -1},
      {"empty text and needle", "", "", 1, false, -1},
      {"ignore case", "ABC", "b", 1, true, 2},
      {"exact case", "ABC", "b", 1, false, -1},
      {"needle longer than text", "ab", "abc", 1, false, -1},
      {"needle at the very end", "xxab", "ab", 1, false, 3},
      {"not inside a two-byte character", "\xB0\xA1\x41", "\xA1\x41", 1, false, -1},
      {"after a two-byte character", "\xB0\xA1\xA1\x41", "\xA1\x41", 1, false, 3},
      {"a last high byte stands alone", "a\xB0", "\xB0", 1, false, 2},
      {"start inside a character is not realigned", "\xB0\xA1\x41", "\xA1\x41", 2, false, 2},
      {"a match may end inside a character", "ab\xB0\xA1", "b\xB0", 1, false, 2},
      {"folding reaches second bytes", "\x81\x41", "\x81\x61", 1, true, 1},
      {"no folding outside A-Z", "\xC1", "\xE1", 1, true, -1},
      {"0x80 leads a character too", "\x80\x61\x61", "\x61", 1, false, 3},
      {"0xFF leads a character too", "\xFF\x61\x61", "\x61", 1, false, 3},
  };
  // Every row runs even after one fails, and its label names the row in the report.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(FindText(c.text, c.needle, c.start, c.ignoreCase), c.expected);
  }
}

// The "match ends inside a character" row traces as follows. "a\xB0" matches at 0 and is removed,
// and p becomes 2. The \xB0 there now leads a two-byte character with the "a" after it, so both
// bytes are copied together, giving "\xB0\x61".
TEST(ReplaceText, OccurrencesCountsStartsAndCase) {
  struct Case {
    const char* label;
    std::string_view text;
    std::string_view needle;
    std::string_view replacement;
    std::int32_t start;
    // Only 0 means none; -2 and INT_MIN behave like -1 and replace every match.
    std::int32_t count;
    bool caseSensitive;
    std::string_view expected;
  } cases[] = {
      {"all", "aaa", "a", "b", 1, -1, true, "bbb"},
      {"no overlap", "aaa", "aa", "b", 1, -1, true, "ba"},
      {"folded", "aXa", "x", "y", 1, -1, false, "aya"},
      {"exact", "aXa", "x", "y", 1, -1, true, "aXa"},
      {"second bytes fold", "\x81\x61", "\x81\x41", "x", 1, -1, false, "x"},
      {"count 1, empty replacement", "abab", "b", "", 1, 1, true, "aab"},
      {"start", "abab", "b", "c", 3, -1, true, "abac"},
      {"start past the end", "abab", "b", "c", 5, -1, true, "abab"},
      {"count 0", "abab", "b", "c", 1, 0, true, "abab"},
      {"negative count means all", "abab", "b", "c", 1, -2, true, "acac"},
      {"INT_MIN count means all", "abab", "b", "c", 1, INT_MIN, true, "acac"},
      {"INT_MAX start", "abab", "b", "c", INT_MAX, -1, true, "abab"},
      {"INT_MIN start", "abab", "b", "c", INT_MIN, -1, true, "acac"},
      {"omitted replacement deletes", "ab", "b", "", 1, -1, true, "a"},
      {"a high last byte is kept", "a\xB0", "b", "c", 1, -1, true, "a\xB0"},
      {"never inside a character", "\xB0\xA1\x41", "\xA1\x41", "x", 1, -1, true, "\xB0\xA1\x41"},
      {"replacement not searched again", "ab", "a", "aa", 1, -1, true, "aab"},
      {"replacement keeps its case", "Hello", "hello", "bye", 1, -1, false, "bye"},
      {"match ends inside a character, which shifts later starts", "a\xB0\xB0\x61", "a\xB0", "", 1,
       -1, true, "\xB0\x61"},
      {"empty needle", "abc", "", "x", 1, -1, false, "abc"},
      {"empty text", "", "a", "x", 1, -1, false, ""},
  };
  // Every row runs even after one fails, and its label names the row in the report.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ReplaceText(c.text, c.needle, c.replacement, c.start, c.count, c.caseSensitive),
              c.expected);
  }
}

// In "four hyphens", "---" matches at offset 1 and the scan resumes after it, so "-b" is the last
// piece. In "never inside a character", \xB0 takes the first comma as its second byte, so only the
// second comma splits, and no tail follows it.
TEST(SplitText, PiecesLimitsAndDelimiters) {
  struct Case {
    const char* label;
    std::string_view text;
    std::string_view delimiter;
    std::optional<std::int32_t> limit;
    // TextList compares element by element, so both the count of pieces and their order are
    // checked.
    TextList expected;
  } cases[] = {
      {"plain", "a,b,c", ",", std::nullopt, {"a", "b", "c"}},
      {"adjacent delimiters", "a,,b", ",", std::nullopt, {"a", "", "b"}},
      {"leading and trailing", ",a,", ",", std::nullopt, {"", "a"}},
      {"one comma", ",", ",", std::nullopt, {""}},
      {"empty text", "", ",", std::nullopt, {}},
      {"empty delimiter", "abc", "", std::nullopt, {"abc"}},
      {"limit drops the rest", "a,b,c", ",", 2, {"a", "b"}},
      {"limit equal to the pieces", "a,b,c", ",", 3, {"a", "b", "c"}},
      {"limit 0", "a,b,c", ",", 0, {}},
      {"negative limit", "a,b,c", ",", -1, {}},
      {"INT_MIN limit", "a,b,c", ",", INT_MIN, {}},
      {"INT_MAX limit", "a,b,c", ",", INT_MAX, {"a", "b", "c"}},
      {"delimiter longer than text", "abc", "abcd", std::nullopt, {"abc"}},
      {"CR LF", "l1\r\nl2\r\n", "\r\n", std::nullopt, {"l1", "l2"}},
      {"four hyphens", "a----b", "---", std::nullopt, {"a", "-b"}},
      {"never inside a character", "\xB0,\x2C", ",", std::nullopt, {"\xB0,"}},
      {"exact case", "aXbxc", "x", std::nullopt, {"aXb", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(SplitText(c.text, c.delimiter, c.limit), c.expected);
  }
  // Only the text is passed, so both defaults apply: a comma delimiter and no limit.
  EXPECT_EQ(SplitText("a,b"), (TextList{"a", "b"})) << "the default delimiter is a comma";
}

// Gathers the helpers that copy or compare bytes as they are: high bytes, empty parts and an
// embedded zero.
TEST(ConcatCompareAndBytes, KeepEveryByte) {
  EXPECT_EQ(ConcatText({"ab", "", "\xB0\xA1"}), "ab\xB0\xA1");
  EXPECT_EQ(CompareText("a", "b"), -1);
  EXPECT_EQ(CompareText("\xB0", "a"), 1) << "bytes compare unsigned";
  EXPECT_EQ(CompareText("ab", "a"), 1);
  EXPECT_EQ(CompareText("a", "ab"), -1);
  // An empty literal and a default-constructed view compare equal.
  EXPECT_EQ(CompareText("", {}), 0);
  EXPECT_EQ(TextLength("\xB0\xA1x"), 3);
  // The explicit length keeps the zero byte inside the view; without it the view would end before
  // the zero.
  EXPECT_EQ(BytesToText(std::string_view("a\0b", 3)), "a");
  EXPECT_EQ(BytesToText(""), "");
  EXPECT_EQ(TextToBytes(""), "");
  EXPECT_EQ(TextToBytes("a\xB0"), "a\xB0");
}

// In "LF CR", the LF follows "a" and so gains a CR, while the CR after it stays a lone CR. In
// "after CR LF", the second LF follows an LF, so it is lone.
TEST(WithPastedLineBreaks, TurnsOnlyALoneLfIntoCrLf) {
  struct Case {
    const char* label;
    // Text, not a view, because WithPastedLineBreaks takes its argument by value.
    Text text;
    Text expected;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"no break", "a\xB0\xA1", "a\xB0\xA1"},
      {"CR LF and a lone CR stay", "a\r\nb\rc", "a\r\nb\rc"},
      {"a lone LF first, inside and last", "\na\nb\n", "\r\na\r\nb\r\n"},
      {"LF CR is a lone LF and a lone CR", "a\n\rb", "a\r\n\rb"},
      {"after CR LF", "a\r\n\nb", "a\r\n\r\nb"},
      {"after a two-byte character", "\xB0\xA1\n", "\xB0\xA1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(WithPastedLineBreaks(c.text), c.expected);
  }
}

}  // namespace
}  // namespace zantrel
