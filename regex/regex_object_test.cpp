/*
 * Tests RegexObject only through its public calls: each test runs Create on code-page bytes, then
 * reads the result back through MatchCount, MatchText, SubMatchText, ReplaceMatches or GetPattern.
 * The AllMatches and Marked helpers reduce a search to one comparable value, a list of matches or
 * a copy of the subject with each match marked, so most tests are tables of cases. Every reader
 * reports on the last Create, so each check follows the Create it depends on. The tests also check
 * the empty state a failed or limited Create leaves behind.
 */
#include "regex/regex_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "text/code_page.h"

namespace zantrel {
namespace {

// Every match of the last search, in order.
std::vector<Text> AllMatches(const RegexObject& regex) {
  std::vector<Text> matches;
  // MatchText is 1-based, so the loop runs from 1 through MatchCount inclusive; with no match it
  // runs zero times and the vector stays empty.
  for (std::int32_t i = 1; i <= regex.MatchCount(); ++i)
    matches.push_back(regex.MatchText(i));
  return matches;
}

// Marks every match with '#', which shows where zero-width matches fall.
Text Marked(std::string_view pattern, std::string_view subject, bool multiline = true) {
  RegexObject regex;
  // Uses EXPECT rather than ASSERT because the helper returns a value; a failed Create still shows
  // up, because ReplaceMatches then returns empty text that cannot equal any expected mark.
  EXPECT_TRUE(regex.Create(pattern, subject, false, multiline));
  // caseSensitive is false and global keeps its default, so every match becomes '#'; a zero-width
  // match removes nothing and only inserts the mark, e.g. "x*" over "ab" gives "#a#b#".
  return regex.ReplaceMatches("#");
}

// One row of ExpectMarked: label names the row in failures, multiline is passed through to Marked,
// and marked is the subject expected after every match is replaced by '#'.
struct RewriteCase {
  const char* label;
  const char* pattern;
  const char* subject;
  bool multiline;
  const char* marked;
};

void ExpectMarked(const std::vector<RewriteCase>& cases) {
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the label to any failure inside this iteration, so the failing row of the
    // table can be told apart.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Marked(c.pattern, c.subject, c.multiline), c.marked);
  }
}

TEST(RegexObjectTest, StartsEmpty) {
  // A default-constructed object must answer every reader exactly as a failed Create does: empty
  // texts and zero counts.
  const RegexObject regex;
  EXPECT_EQ(regex.GetPattern(), "");
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.SubMatchCount(), 0);
  EXPECT_EQ(regex.MatchText(1), "");
  EXPECT_EQ(regex.ReplaceMatches("x"), "");
}

TEST(RegexObjectTest, QuotePlaceholderStandsForADoubleQuote) {
  // Utf8ToAnsi turns the UTF-8 literals into the code-page bytes Create reads; the placeholder
  // appears twice, around a lazy group.
  const Text placeholderPattern = Utf8ToAnsi("#引号(.*?)#引号");
  const Text subject = Utf8ToAnsi("say \"hi\" and #引号there#引号");

  RegexObject regex;
  // With quotePlaceholder on, the placeholders in the pattern become double quotes, and the only
  // quoted run in the subject is "hi". The placeholders spelled out in the subject stay literal,
  // so they give no second match.
  ASSERT_TRUE(regex.Create(placeholderPattern, subject, false, true, true, true));
  EXPECT_EQ(regex.GetPattern(), "\"(.*?)\"");
  ASSERT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.MatchText(1), "\"hi\"");
  EXPECT_EQ(regex.SubMatchText(1, 1), "hi");

  // Without the option the placeholder is ordinary text, in the pattern and in the subject.
  ASSERT_TRUE(regex.Create(placeholderPattern, subject));
  EXPECT_EQ(regex.GetPattern(), placeholderPattern);
  ASSERT_EQ(regex.MatchCount(), 1);
  // Without the option the placeholder matches itself literally, so the single match is the one
  // spelled with placeholders in the subject, and its group is "there".
  EXPECT_EQ(regex.SubMatchText(1, 1), "there");
}

TEST(RegexObjectTest, DefaultsIgnoreCaseAndFindEveryMatch) {
  RegexObject regex;
  // By default case is ignored and global is on, so both spellings are kept.
  ASSERT_TRUE(regex.Create("ab", "Ab ab"));
  EXPECT_EQ(AllMatches(regex), (std::vector<Text>{"Ab", "ab"}));

  ASSERT_TRUE(regex.Create("ab", "Ab ab", /*caseSensitive=*/true));
  EXPECT_EQ(AllMatches(regex), (std::vector<Text>{"ab"}));
}

TEST(RegexObjectTest, GlobalOffKeepsOnlyTheFirstMatch) {
  RegexObject regex;
  // With global off, only the first match in "banana" is kept: "an" at index 1. Removing it leaves
  // "b" + "ana" = "bana"; with global on, "an", "an" and "a" all go and leave "b".
  ASSERT_TRUE(regex.Create("a(n)?", "banana", false, true, /*global=*/false));
  EXPECT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.MatchText(1), "an");
  EXPECT_EQ(regex.MatchText(2), "");
  EXPECT_EQ(regex.ReplaceMatches(""), "bana");

  ASSERT_TRUE(regex.Create("a(n)?", "banana"));
  EXPECT_EQ(regex.MatchCount(), 3);
  EXPECT_EQ(regex.ReplaceMatches(""), "b");
}

TEST(RegexObjectTest, NoMatchIsStillASuccess) {
  RegexObject regex;
  // The pattern has a group, but SubMatchCount counts the groups of the first match, so with no
  // match it is 0; replacement returns the subject unchanged.
  ASSERT_TRUE(regex.Create("z(x)", "abc"));
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.SubMatchCount(), 0);
  EXPECT_EQ(regex.MatchText(1), "");
  EXPECT_EQ(regex.SubMatchText(1, 1), "");
  EXPECT_EQ(regex.ReplaceMatches("q"), "abc");
}

TEST(RegexObjectTest, EachCreateReplacesTheLastOne) {
  RegexObject regex;
  ASSERT_TRUE(regex.Create("(a)", "aaa"));
  // The second Create discards the first entirely: the group count falls from 1 to 0 because "b"
  // has no group, and "xbx" without "b" is "xx".
  ASSERT_TRUE(regex.Create("b", "xbx"));
  EXPECT_EQ(regex.GetPattern(), "b");
  EXPECT_EQ(AllMatches(regex), (std::vector<Text>{"b"}));
  EXPECT_EQ(regex.SubMatchCount(), 0);
  EXPECT_EQ(regex.ReplaceMatches(""), "xx");

  // A failed Create leaves nothing of the previous search behind but still knows its pattern.
  EXPECT_FALSE(regex.Create("(", "xbx"));
  EXPECT_EQ(regex.GetPattern(), "(");
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.MatchText(1), "");
  EXPECT_EQ(regex.ReplaceMatches(""), "");
}

TEST(RegexObjectTest, RejectedPatternsFail) {
  const struct {
    const char* label;
    const char* pattern;
  } cases[] = {
      {"unclosed group", "("},
      {"unopened group", "a)"},
      {"unclosed class", "[a"},
      {"nothing to repeat", "*a"},
      {"UTF mode cannot be switched on from the pattern", "(*UTF)a"},
  };
  // A fresh object per case, so no earlier successful search can hide a missing reset.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RegexObject regex;
    EXPECT_FALSE(regex.Create(c.pattern, "a"));
    EXPECT_EQ(regex.GetPattern(), c.pattern);
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.ReplaceMatches("x"), "");
  }
}

TEST(RegexObjectTest, RunawaySearchGivesUpInsteadOfHanging) {
  // 30 letters 'a' and no 'b' or 'c', so each pattern's backtracking grows exponentially with the
  // run.
  const Text as(30, 'a');
  const struct {
    const char* label;
    const char* pattern;
    Text subject;
    // Only rows with true must make Create report failure. The others may either finish or give
    // up; in both cases they are held only to the time bound and to the empty state after failure.
    bool mustHitLimit;
  } cases[] = {
      {"nested star, required letter absent", "(a*)*b", as, false},
      {"ambiguous alternation", "(a|a)*b", as, false},
      {"ambiguous alternation, no required letter", "(a|a)*(b|c)", as, true},
      {"nested plus anchored at both ends", "^(a+)+$", as + "c", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RegexObject regex;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = regex.Create(c.pattern, c.subject);
    // The five-second bound separates giving up at a resource limit from working through the
    // exponential backtracking.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    if (c.mustHitLimit) {
      EXPECT_FALSE(ran);
    }
    if (!ran) {
      EXPECT_EQ(regex.MatchCount(), 0);
      EXPECT_EQ(regex.ReplaceMatches("x"), "");
    }
  }
}

TEST(RegexObjectTest, InterpreterAgreesWithJit) {
  // (*NO_JIT) forces the path taken where JIT is unavailable.
  const struct {
    const char* label;
    const char* pattern;
    const char* subject;
  } cases[] = {
      {"quoted strings", "\"(.*?)\"", "a \"b\" \"\" c"},
      {"anchors", "^|$", "a\rb\r\nc"},
      {"empty matches", "a*", "baaa"},
      {"unset group", "(x)?b", "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RegexObject jit;
    RegexObject interpreter;
    ASSERT_TRUE(jit.Create(c.pattern, c.subject));
    // (*NO_JIT) changes only how the search runs. Both objects must therefore give the same match
    // list and the same "[$1]" replacement, including a group left unset.
    ASSERT_TRUE(interpreter.Create(std::string("(*NO_JIT)") + c.pattern, c.subject));
    EXPECT_EQ(AllMatches(interpreter), AllMatches(jit));
    EXPECT_EQ(interpreter.ReplaceMatches("[$1]"), jit.ReplaceMatches("[$1]"));
  }

  // The depth limit stands in for the JIT stack: a group repeated once per character of a long
  // run gives up rather than exhausting memory.
  RegexObject regex;
  // 2,000,000 'w' characters make the group repeat once per character. Create must return false,
  // both with and without JIT.
  EXPECT_FALSE(regex.Create("(*NO_JIT)(?:a|w)*", Text(2'000'000, 'w')));
  EXPECT_FALSE(regex.Create("(?:a|w)*", Text(2'000'000, 'w')));
}

TEST(RegexObjectTest, LimitsLeaveRoomForLongQuotedRuns) {
  RegexObject regex;
  // 1 << 20 = 1,048,576 'q' bytes between the quotes; the lazy group must extend across all of
  // them without hitting a limit.
  const Text quoted = "x\"" + Text(1 << 20, 'q') + "\"y";
  ASSERT_TRUE(regex.Create("\"(.*?)\"", quoted));
  ASSERT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.SubMatchText(1, 1).size(), std::size_t{1} << 20);

  // One 10 MB line, quoted from end to end.
  Text line(10 << 20, 'w');
  line.front() = '"';
  line.back() = '"';
  ASSERT_TRUE(regex.Create("\"(.*?)\"", "\n" + line + "\n"));
  ASSERT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.SubMatchText(1, 1).size(), line.size() - 2);
}

TEST(RegexObjectTest, AnchorsFollowCrAndLfAsLineEnds) {
  // In "^b$" over "a\rb\r\nb\nbb", the first b lies between CR and CR, and the second between LF
  // and LF, so both are lines of their own; "bb" is not.
  ExpectMarked({
      {"^ after CR, LF and each half of CR LF", "^", "a\rb\nc\r\nd", true, "#a\r#b\n#c\r#\n#d"},
      {"$ before CR, LF and each half of CR LF", "$", "a\rb\nc\r\nd", true, "a#\rb#\nc#\r#\nd#"},
      {"^ without multiline only at the start", "^", "a\rb\nc", false, "#a\rb\nc"},
      {"$ without multiline only at the very end", "$", "a\rb\nc\n", false, "a\rb\nc\n#"},
      {"$ without multiline not before a final LF", "b$", "ab\n", false, "ab\n"},
      {"anchors around a line", "^b$", "a\rb\r\nb\nbb", true, "a\r#\r\n#\nbb"},
      {"escaped anchors are characters", "\\^\\$", "a^$b", true, "a#b"},
      {"an escaped backslash does not escape the anchor", "\\\\$", "a\\\nb\\", true, "a#\nb#"},
  });
}

TEST(RegexObjectTest, LineBreakCleanupPatternRemovesStrayBreaks) {
  // The line-block cleanup: a CR goes when it starts the text or follows a CR or LF, an LF when
  // it ends the text or comes before a CR or LF, all judged on the original text.
  const struct {
    const char* label;
    const char* subject;
    const char* expected;
  } cases[] = {
      {"blank line between", "a\r\n\r\nb", "a\r\nb"},
      {"trailing blank line", "a\r\n\r\n", "a\r"},
      {"leading blank line", "\r\n\r\na", "\na"},
      {"LF CR pair", "a\n\rb", "ab"},
      {"CR after LF, then a space", "a\r\n\r b", "a\r b"},
      {"lone CR", "\r", ""},
      {"lone LF", "\n", ""},
      {"inner CR and LF stay", "a\rb\nc", "a\rb\nc"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RegexObject regex;
    // Trace for "a\r\n\r\nb": the LF before the second CR matches \n$, and that CR matches ^\r
    // after the LF. Removing both leaves "a\r\nb".
    ASSERT_TRUE(regex.Create("(?:^\\r|\\n$)", c.subject));
    EXPECT_EQ(regex.ReplaceMatches(""), c.expected);
  }

  RegexObject regex;
  // With multiline off, ^ and $ only mean the very start and end, so just the first CR and the
  // last LF of "\r\na\r\n\r\n" go, leaving "\na\r\n\r".
  ASSERT_TRUE(regex.Create("(?:^\\r|\\n$)", "\r\na\r\n\r\n", false, /*multiline=*/false));
  EXPECT_EQ(regex.ReplaceMatches(""), "\na\r\n\r");
}

TEST(RegexObjectTest, DotClassesAndEscapesReadAsECMAScript) {
  ExpectMarked({
      {"dot matches CR but not LF", ".", "a\r\nb", true, "##\n#"},
      {"[] matches nothing", "a[]", "aa", true, "aa"},
      {"[] closes at once", "[]a]", "a]", true, "a]"},
      {"[^] matches anything", "[^]", "a\nb", true, "###"},
      {"[^] closes at once, so $ is an anchor", "[^]$", "ab\ncd", true, "a#\nc#"},
      {"^ inside a class negates", "[^a]", "ab\n", true, "a##"},
      {"^ later in a class is a character", "[a^]", "^ab", true, "##b"},
      {"escaped ] stays inside the class", "[\\]^]", "]^x", true, "##x"},
      {"\\u takes four hex digits", "\\u4e2d", "\xD6\xD0", true, "#"},
      {"\\x takes two hex digits", "\\x41", "Ab", true, "#b"},
      {"\\U is a letter", "\\U", "U", true, "#"},
      {"backreference to an unset group matches empty", "(a)?\\1b", "b", true, "#"},
  });
}

TEST(RegexObjectTest, ReplacementDollarSequences) {
  const struct {
    const char* label;
    const char* pattern;
    const char* subject;
    const char* newText;
    const char* expected;
  } cases[] = {
      {"groups", "(b)(c)", "abcd", "$2$1", "acbd"},
      {"two digits naming a group", "(b)(c)", "abcd", "$01", "abd"},
      {"$10 with two groups is $1 then 0", "(b)(c)", "abcd", "$10", "ab0d"},
      {"$10 with ten groups", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", "$10", "j"},
      {"$11 with ten groups is $1 then 1", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", "$11",
       "a1"},
      {"group beyond the count is literal", "(b)(c)", "abcd", "$3", "a$3d"},
      {"$0 is literal", "(b)(c)", "abcd", "$0", "a$0d"},
      {"$00 is literal", "(b)(c)", "abcd", "$00", "a$00d"},
      {"whole match", "(b)(c)", "abcd", "[$&]", "a[bc]d"},
      {"text before the match", "b", "abab", "[$`]", "a[a]a[aba]"},
      {"text after the match", "b", "abab", "[$']", "a[ab]a[]"},
      {"$$ is one dollar", "(b)(c)", "abcd", "$$1", "a$1d"},
      {"$ at the end", "(b)(c)", "abcd", "x$", "ax$d"},
      {"$ before anything else", "(b)(c)", "abcd", "$x$<", "a$x$<d"},
      {"unset group is empty", "(x)?b", "ab", "[$1]", "a[]"},
  };
  // Trace for "$10 with two groups": there is no group 10, so it reads as $1 followed by a literal
  // 0. "bc" becomes "b0", giving "ab0d".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RegexObject regex;
    ASSERT_TRUE(regex.Create(c.pattern, c.subject));
    EXPECT_EQ(regex.ReplaceMatches(c.newText), c.expected);
  }
}

TEST(RegexObjectTest, PositionSearchesTheAnsiSubjectFromTheUtf16Index) {
  // The search starts at the match's UTF-16 index taken as a 1-based byte position, so with
  // two-byte characters before the match it may land on another occurrence or on none at all.
  const struct {
    const char* label;
    const char* pattern;
    const char* subject;  // UTF-8
    bool caseSensitive;
    std::int32_t match;
    std::int32_t group;  // 0: MatchText
    const char* text;
    std::int32_t position;
  } cases[] = {
      {"steps over a two-byte character", "ab", "a中ab", false, 1, 0, "ab", 3},
      {"whole match", "\"(ab)\"", "xx\"ab\"", false, 1, 0, "\"ab\"", 2},
      {"group searched from the whole match", "\"(ab)\"", "xx\"ab\"", false, 1, 1, "ab", 3},
      {"misaligned walk passes the match", "ab", "中中ab ab", false, 1, 0, "ab", 7},
      {"not found gives -2", "ab", "中中ab", false, 1, 0, "ab", -2},
      {"case-insensitive search finds other case", "ab", "中中中中ab AB", false, 2, 0, "AB", 8},
      {"case-sensitive search does not", "AB", "中中中中ab AB", true, 1, 0, "AB", 11},
      {"match out of range searches for nothing from the start", "ab", "xab", false, 5, 0, "", 0},
      {"unset group", "(x)?b", "ab", false, 1, 1, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RegexObject regex;
    ASSERT_TRUE(regex.Create(c.pattern, Utf8ToAnsi(c.subject), c.caseSensitive));
    // A sentinel that no case expects, so the check shows the position is written even when the
    // text returned is empty.
    std::int32_t position = 12345;
    const Text text = c.group == 0 ? regex.MatchText(c.match, &position)
                                   : regex.SubMatchText(c.match, c.group, &position);
    EXPECT_EQ(text, Utf8ToAnsi(c.text));
    EXPECT_EQ(position, c.position);
  }
}

TEST(RegexObjectTest, SubMatches) {
  RegexObject regex;
  // For "ba", the first match "b" comes through group 2 and leaves group 1 unset, and the second
  // match "a" does the reverse. Indexes 0 or beyond the groups or matches return empty text.
  ASSERT_TRUE(regex.Create("(a)|(b)", "ba"));
  EXPECT_EQ(regex.SubMatchCount(), 2);
  EXPECT_EQ(regex.SubMatchText(1, 1), "");
  EXPECT_EQ(regex.SubMatchText(1, 2), "b");
  EXPECT_EQ(regex.SubMatchText(2, 1), "a");
  EXPECT_EQ(regex.SubMatchText(2, 2), "");
  EXPECT_EQ(regex.SubMatchText(1, 0), "");
  EXPECT_EQ(regex.SubMatchText(1, 3), "");
  EXPECT_EQ(regex.SubMatchText(0, 1), "");
  EXPECT_EQ(regex.SubMatchText(3, 1), "");
}

TEST(RegexObjectTest, EmptyMatchesAdvanceOneUnitAsLastIndexDoes) {
  const struct {
    const char* label;
    const char* pattern;
    const char* subject;
    const char* marked;
  } cases[] = {
      {"one before each character and one at the end", "x*", "abc", "#a#b#c#"},
      {"empty match right after a longer one", "a*", "baaa", "#b##"},
      {"empty subject", "x*", "", "#"},
      {"a two-byte character is one unit", "x*", "\xD6\xD0", "#\xD6\xD0#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Marked(c.pattern, c.subject), c.marked);
  }

  RegexObject regex;
  ASSERT_TRUE(regex.Create("x*", "abc"));
  // "x*" over "abc" matches empty at indexes 0, 1, 2 and 3, which is four matches.
  EXPECT_EQ(regex.MatchCount(), 4);
}

TEST(RegexObjectTest, ChineseAndInvalidBytesSurviveByteForByte) {
  // 0x80 and 0xFF start no character; 0xD6 before a quote has no trail byte.
  const Text subject = Utf8ToAnsi("中\"文") + "\x80\xFF\xD6\"tail\xD6";
  RegexObject regex;
  ASSERT_TRUE(regex.Create("\"(.*?)\"", subject));
  ASSERT_EQ(regex.MatchCount(), 1);
  // The match runs from the quote after 中 through the unpaired bytes to the next quote, and those
  // bytes come back unchanged.
  EXPECT_EQ(regex.MatchText(1), Utf8ToAnsi("\"文") + "\x80\xFF\xD6\"");
  EXPECT_EQ(regex.SubMatchText(1, 1), Utf8ToAnsi("文") + "\x80\xFF\xD6");
  EXPECT_EQ(regex.ReplaceMatches("<$1>"), Utf8ToAnsi("中<文") + "\x80\xFF\xD6>tail\xD6");
  // A lone lead byte in the new text still joins the bytes after it unchanged.
  EXPECT_EQ(regex.ReplaceMatches("\x81"), Utf8ToAnsi("中") + "\x81tail\xD6");

  // The dot takes a whole character, not a byte.
  ASSERT_TRUE(regex.Create(Utf8ToAnsi("中(.)"), Utf8ToAnsi("中文字")));
  EXPECT_EQ(regex.SubMatchText(1, 1), Utf8ToAnsi("文"));
}

}  // namespace
}  // namespace zantrel
