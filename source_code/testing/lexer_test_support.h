// What the tests of the lexer and its readers share: a token's kind as a short word, and sources
// of every language to read.
#pragma once

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "localise/testing/corpus.h"
#include "localise/testing/workloads.h"
#include "source_code/source_lexer.h"
#include "text/code_page.h"

namespace zantrel::testing {

// N a name, 0 a number, P punctuation, R a regular expression; S a string, then q quoted,
// v verbatim, p interpolated, w verbatim interpolated, t template, l long, then its piece: w
// whole, h head, m middle, t tail; C a comment, then l line, b block, h a plugin's header,
// d a directive.
inline std::string KindOf(const Token& token) {
  switch (token.kind) {
    case TokenKind::kEnd:
      return "end";
    case TokenKind::kName:
      return "N";
    case TokenKind::kNumber:
      return "0";
    case TokenKind::kPunctuation:
      return "P";
    case TokenKind::kRegex:
      return "R";
    case TokenKind::kString:
      return std::string("S") + "qvpwtl"[static_cast<int>(token.string)] +
             "whmt"[static_cast<int>(token.piece)];
    case TokenKind::kComment:
      return std::string("C") + "lbhd"[static_cast<int>(token.comment)];
  }
  return "?";
}

struct SourceInLanguage {
  Text text;
  Language language;
};

// A generated C# mod and the real mods of each language, in the code page; the real ones that
// are missing are said to be skipped.
inline std::vector<SourceInLanguage> SourcesOfEveryLanguage(std::uint32_t seed) {
  std::vector<SourceInLanguage> sources = {{GenerateModSource(300 << 10, seed), Language::kCSharp}};
  const std::pair<const char*, Language> corpus[] = {
      {"stardew-mods.cs", Language::kCSharp},
      {"taiwu-mods.cs", Language::kCSharp},
      {"triacontane-plugins.js", Language::kJavaScript},
      {"dominos-addon.lua", Language::kLua},
  };
  for (const auto& [name, language] : corpus) {
    if (const std::optional<std::string> file = ReadCorpusFile(name))
      sources.push_back({Utf8ToAnsi(*file), language});
    else
      std::cerr << "skipped: the real mod source " << name << " is missing\n";
  }
  return sources;
}

}  // namespace zantrel::testing
