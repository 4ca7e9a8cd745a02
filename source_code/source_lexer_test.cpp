/*
 * Checks SourceLexer two ways: fixed sources of each language whose tokens must spell out exactly
 * as listed, and sample sources whose tokens must cover every non-blank byte once and in order.
 * The first test compares whole token lists, so any change to a token's kind as testing::KindOf
 * spells it, or to where a token begins or ends, shows as a mismatch in the named case.
 */
#include "source_code/source_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source_code/testing/lexer_test_support.h"

namespace zantrel {
namespace {

// Lexes the whole source and spells each token as its kind from testing::KindOf, a space, then its
// exact bytes; kEnd itself is left out, so an empty source gives an empty list.
std::vector<std::string> Spelled(std::string_view source, Language language) {
  std::vector<std::string> tokens;
  SourceLexer lexer(source, language);
  for (Token token = lexer.Next(); token.kind != TokenKind::kEnd; token = lexer.Next())
    tokens.push_back(testing::KindOf(token) + " " + std::string(token.text));
  return tokens;
}

// Tokens spelled as testing::KindOf spells them, then their text.
TEST(SourceLexer, ReadsEachLanguagesStringsAndComments) {
  using L = Language;
  // One source per case; `tokens` is the full expected list, so a token that goes missing, is
  // split in two or is merged with its neighbour fails the case.
  struct Case {
    const char* label;
    Language language;
    std::string_view source;
    std::vector<std::string> tokens;
  } cases[] = {
      {"C#: verbatim, and interpolated with a string in its hole",
       L::kCSharp,
       R"(var s = @"a\""b" + $"x{f("y")}z{n,5}";)",
       {"N var", "N s", "P =", R"(Svw @"a\""b")", "P +", R"(Sph $"x{)", "N f", "P (", R"(Sqw "y")",
        "P )", "Spm }z{", "N n", "P ,", "0 5", R"(Spt }")", "P ;"}},
      {"C#: verbatim interpolated, doubled braces, across lines",
       L::kCSharp,
       "$@\"{{x}}\r\n{y}\" @$\"{z}\"",
       {"Swh $@\"{{x}}\r\n{", "N y", "Swt }\"", "Swh @$\"{", "N z", "Swt }\""}},
      {"C#: a character literal, directives, comments",
       L::kCSharp,
       "#region \"a\"\r\n  #if X\r\nc = '\"'; a # b // \"c\"\r\n/* \"d\"\r\n*/ e",
       {"Cd #region \"a\"", "Cd #if X", "N c", "P =", "Sqw '\"'", "P ;", "N a", "P #", "N b",
        "Cl // \"c\"", "Cb /* \"d\"\r\n*/", "N e"}},
      {"C#: a string left open ends with its line; a backslash does not carry it on",
       L::kCSharp,
       "\"a\\\"\r\nb \"c\\\r\n\"",
       {"Sqw \"a\\\"", "N b", "Sqw \"c\\", "Sqw \""}},
      {"C#: names, numbers, operators",
       L::kCSharp,
       "@class x=>1.5e-3f ?? 0x1E+2 a?.b !=c",
       {"N @class", "N x", "P =>", "0 1.5e-3f", "P ??", "0 0x1E", "P +", "0 2", "N a", "P ?.",
        "N b", "P !=", "N c"}},
      // 95 5C is one character: its second byte escapes nothing.
      {"a backslash as a character's second byte",
       L::kCSharp,
       "\"\x95\x5C\" x",
       {"Sqw \"\x95\x5C\"", "N x"}},
      {"JavaScript: a regular expression and a division",
       L::kJavaScript,
       R"(a = /"[/]"/g.test(b) / 2; return /x/)",
       {"N a", "P =", R"(R /"[/]"/g)", "P .", "N test", "P (", "N b", "P )", "P /", "0 2", "P ;",
        "N return", "R /x/"}},
      {"JavaScript: a slash that closes nothing on its line divides",
       L::kJavaScript,
       "x = (/ 2\r\ny = [/a/]",
       {"N x", "P =", "P (", "P /", "0 2", "N y", "P =", "P [", "R /a/", "P ]"}},
      {"JavaScript: templates inside templates, an object in a hole",
       L::kJavaScript,
       "`a${b + `c${\"d\"}`}e${ {k: 1}.k }`",
       {"Sth `a${", "N b", "P +", "Sth `c${", "Sqw \"d\"", "Stt }`", "Stm }e${", "P {", "N k",
        "P :", "0 1", "P }", "P .", "N k", "Stt }`"}},
      {"JavaScript: a plugin's header and the header of a structure its parameters use, a line "
       "carried on",
       L::kJavaScript,
       "/*:\r\n * @text \"a\"\r\n */\r\n/*~struct~x: */ \"b\\\r\nc\" $el",
       {"Ch /*:\r\n * @text \"a\"\r\n */", "Ch /*~struct~x: */", "Sqw \"b\\\r\nc\"", "N $el"}},
      {"Lua: keys, long strings, comments, operators",
       L::kLua,
       "L[\"Hi\"] = [==[a]]\"b]==] -- c \"d\"\r\n--[[ \"e\"\r\n]] x ~= y .. z // 2 # t",
       {"N L", "P [", "Sqw \"Hi\"", "P ]", "P =", "Slw [==[a]]\"b]==]", "Cl -- c \"d\"",
        "Cb --[[ \"e\"\r\n]]", "N x", "P ~=", "N y", "P ..", "N z", "P //", "0 2", "P #", "N t"}},
      {"Lua: \\z skips the line break after it",
       L::kLua,
       "'a\\z\r\n   b' c",
       {"Sqw 'a\\z\r\n   b'", "N c"}},
      {"Lua: an index is no long string",
       L::kLua,
       "a[b[1]]",
       {"N a", "P [", "N b", "P [", "0 1", "P ]", "P ]"}},
      {"what never closes runs to the end",
       L::kJavaScript,
       "/* a \"b\" `c${",
       {"Cb /* a \"b\" `c${"}},
  };
  // The cases share one EXPECT_EQ, so SCOPED_TRACE puts the case's label in any failure's message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Spelled(c.source, c.language), c.tokens);
  }
}

// Every byte but blanks is in exactly one token, the tokens in order; on real mods of each
// language and on generated ones.
TEST(SourceLexer, TokensCoverTheSourceInOrder) {
  for (const testing::SourceInLanguage& source : testing::SourcesOfEveryLanguage(7)) {
    SCOPED_TRACE(source.text.substr(0, 60));
    const std::string_view text = source.text;
    SourceLexer lexer(text, source.language);
    // The end of the last token seen; only blanks may stand between it and the next token's begin.
    std::size_t covered = 0;
    for (Token token = lexer.Next(); token.kind != TokenKind::kEnd; token = lexer.Next()) {
      // The next token must start at the first non-blank byte after the previous one: in "a  b"
      // the first token begins at 0 and ends at 1, and searching from 1 finds 3, where the second
      // begins. A token that skips a byte or overlaps the previous one fails here.
      ASSERT_EQ(text.find_first_not_of(" \t\r\n\f\v", covered), token.begin);
      // Each token holds at least one byte; an empty one would cover nothing.
      ASSERT_LT(token.begin, token.end);
      // `text` must be exactly the bytes of [begin, end), prefixes, quotes and comment marks
      // included.
      ASSERT_EQ(token.text, text.substr(token.begin, token.end - token.begin));
      covered = token.end;
    }
    // After the last token only blanks may remain; npos here also covers a source that is empty or
    // all blanks.
    EXPECT_EQ(text.find_first_not_of(" \t\r\n\f\v", covered), std::string_view::npos);
  }
}

}  // namespace
}  // namespace zantrel
