// How a double-quoted string of C#, JavaScript or Lua reads its backslashes and quotes: what a
// translation put between the same quotes must keep to leave the code around it intact.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zantrel {

enum class StringSyntax {
  kEscaped,   // a backslash escapes the character after it
  kVerbatim,  // C#'s @"…": backslashes are themselves, "" is a quote
};

// The offsets of the quotes in a string's contents (between its quotes) that would end it.
[[nodiscard]] std::vector<std::size_t> EndingQuotes(std::string_view contents, StringSyntax syntax);

struct Escape {
  std::string_view text;  // \n, \", \\, \u00e9, \x1B, \065, or a backslash and what follows it
  bool known = true;      // an escape C#, JavaScript or Lua reads; else the compiler may refuse it
  bool operator==(const Escape&) const = default;
};

struct Escapes {
  std::vector<Escape> escapes;     // in order
  bool danglingBackslash = false;  // the contents end in a backslash that escapes nothing in them
};

// The escapes of an escaped string's contents.
[[nodiscard]] Escapes FindEscapes(std::string_view contents);

// The end of JavaScript's and Lua's code point escape (\u{1F600}) that starts at contents[i]; 0
// when none starts there.
[[nodiscard]] std::size_t CodePointEscapeEnd(std::string_view contents, std::size_t i);

}  // namespace zantrel
