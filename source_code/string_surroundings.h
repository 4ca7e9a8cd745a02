// What stands around each string that extraction yields, as the code reads it: whether its quotes
// are those of a string of the code or fall in a comment or another literal, the tokens on either
// side, and the bracket it stands in. One pass of the lexer over the source serves every string.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "localise/source_range.h"
#include "source_code/source_lexer.h"

namespace zantrel {

inline constexpr std::size_t kTokensAround = 4;

struct StringSurroundings {
  // The tokens that hold the string's opening and its closing quote. Both are the string itself
  // when the code reads the quotes as extraction pairs them (a string that is no more than its
  // prefix and quotes around the contents); both a comment when it stands in one; a head and a
  // tail piece for an interpolated string; a string of the code, a regular expression, or two
  // tokens when the code pairs the quotes otherwise (an escaped quote, a quote in '…').
  Token opening;
  Token closing;
  // The tokens before `opening` and after `closing`, nearest first, comments left out; kEnd past
  // the source's ends. Tokens in an interpolation's holes count as code, so a string inside a
  // hole has the hole's code around it, and the piece that opened the hole before that.
  std::array<Token, kTokensAround> before;
  std::array<Token, kTokensAround> after;
  // The innermost bracket ( [ or { of the code open where `opening` starts (a hole's own braces
  // are the string's), and the token before that bracket: the name of a call, the table a key
  // indexes. kEnd when none.
  Token bracket;
  Token beforeBracket;
};

// Calls `each` for every string in `strings` (QuotedStringRanges of the source: ascending and
// apart, each from a quote to a quote), in order, with its index and its surroundings. Linear in
// the source and the strings.
void ReadAroundStrings(std::string_view source, Language language,
                       std::span<const SourceRange> strings,
                       const std::function<void(std::size_t, const StringSurroundings&)>& each);

}  // namespace zantrel
