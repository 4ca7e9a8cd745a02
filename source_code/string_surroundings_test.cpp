#include "source_code/string_surroundings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localise/extract_quoted_strings.h"
#include "source_code/testing/lexer_test_support.h"

namespace zantrel {
namespace {

std::string Spelling(const Token& token) {
  return token.kind == TokenKind::kEnd ? "." : std::string(token.text);
}

// Each extracted string's surroundings as a line: the tokens that hold its quotes (one when they
// are the same), the two tokens before it and the one after it, and the bracket it stands in with
// the token before that bracket; "." for none.
std::vector<std::string> Described(std::string_view source, Language language) {
  const std::vector<SourceRange> strings = QuotedStringRanges(source);
  std::vector<std::string> lines;
  ReadAroundStrings(source, language, strings, [&lines](std::size_t, const StringSurroundings& s) {
    std::string holders = testing::KindOf(s.opening);
    if (s.closing.begin != s.opening.begin)
      holders += ".." + testing::KindOf(s.closing);
    lines.push_back(holders + " | " + Spelling(s.before[1]) + " " + Spelling(s.before[0]) + " _ " +
                    Spelling(s.after[0]) + " | " + Spelling(s.beforeBracket) + " " +
                    Spelling(s.bracket));
  });
  return lines;
}

TEST(ReadAroundStrings, TellsWhatStandsAroundEachString) {
  using L = Language;
  struct Case {
    const char* label;
    Language language;
    std::string_view source;
    std::vector<std::string> strings;
  } cases[] = {
      {"C#",
       L::kCSharp,
       "var x = dict[\"key\"];\r\n"
       "if (mode == \"Full\") Show(\"Hello\", 2);\r\n"
       "label.Text = $\"Hi {name}!\";\r\n"
       "// \"in a comment\"\r\n"
       "case \"Attack\": s = \"a\\\"b\";",
       {
           "Sqw | dict [ _ ] | dict [", "Sqw | mode == _ ) | if (", "Sqw | Show ( _ , | Show (",
           "Sph..Spt | Text = _ ; | . .", "Cl | }!\" ; _ case | . .", "Sqw | ; case _ : | . .",
           "Sqw | s = _ ; | . .",  // "a\" : the code reads its quote as escaped
       }},
      {"JavaScript",
       L::kJavaScript,
       "/*:\r\n * @text \"Shown\"\r\n */\r\n"
       "const a = `t ${f(\"arg\")}`;\r\n"
       "obj = { title: \"Text\" };",
       {
           "Ch | . . _ const | . .",
           "Sqw | f ( _ ) | f (",
           "Sqw | title : _ } | = {",
       }},
      {"Lua",
       L::kLua,
       "L[\"Hello there\"] = true -- \"note\"\r\nprint([[\"long\"]])",
       {
           "Sqw | L [ _ ] | L [",
           "Cl | = true _ print | . .",
           "Slw | print ( _ ) | print (",
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Described(c.source, c.language), c.strings);
  }
}

// Every string once, in order, held by tokens that hold its quotes, with the code's tokens in order
// on either side; on real mods of each language and on a generated one.
TEST(ReadAroundStrings, HoldEveryStringOnceBetweenTheTokensAroundIt) {
  for (const testing::SourceInLanguage& source : testing::SourcesOfEveryLanguage(11)) {
    SCOPED_TRACE(source.text.substr(0, 60));
    const std::vector<SourceRange> strings = QuotedStringRanges(source.text);
    std::size_t expected = 0;
    std::size_t faults = 0;
    ReadAroundStrings(
        source.text, source.language, strings, [&](std::size_t index, const StringSurroundings& s) {
          const SourceRange& string = strings[index];
          const auto code = [](const Token& t) { return t.kind != TokenKind::kComment; };
          bool fine = index == expected++ && s.opening.begin <= string.begin &&
                      string.begin < s.opening.end && s.closing.begin < string.end &&
                      string.end <= s.closing.end;
          std::size_t bound = s.opening.begin;
          for (const Token& t : s.before) {
            fine = fine && code(t) && (t.kind == TokenKind::kEnd || t.end <= bound);
            bound = t.begin;
          }
          bound = s.closing.end;
          for (const Token& t : s.after) {
            fine = fine && code(t) && (t.kind == TokenKind::kEnd || bound <= t.begin);
            bound = t.kind == TokenKind::kEnd ? SIZE_MAX : t.end;
          }
          fine = fine && s.bracket.end <= s.opening.begin;
          faults += fine ? 0 : 1;
        });
    EXPECT_EQ(expected, strings.size());
    EXPECT_EQ(faults, 0u);
  }
}

}  // namespace
}  // namespace zantrel
