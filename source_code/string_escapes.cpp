/*
 * Reads the contents between a string's quotes one code-page character at a time, so a double-byte
 * character's second byte is never taken for a backslash or quote; EndingQuotes finds the quotes
 * that would end the string, and FindEscapes measures each escape with EscapeEnd.
 */
#include "source_code/string_escapes.h"

#include "source_code/ascii.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

constexpr bool IsHex(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The end of the run of at most `most` hex digits from `from`.
std::size_t HexRunEnd(std::string_view s, std::size_t from, std::size_t most) {
  std::size_t k = from;
  while (k < s.size() && k - from < most && IsHex(s[k]))
    ++k;
  return k;
}

// The end of the escape whose backslash is s[i], with a character after it.
std::size_t EscapeEnd(std::string_view s, std::size_t i, bool& known) {
  known = true;
  const char c = s[i + 1];
  const std::size_t digits = i + 2;
  if (const std::size_t end = CodePointEscapeEnd(s, i); end != 0)
    return end;
  // \u takes four hex digits and \U eight; \x one or two, as JavaScript and Lua read it.
  const std::size_t wanted = c == 'u' ? 4 : c == 'U' ? 8 : c == 'x' ? 2 : 0;
  if (wanted != 0) {
    const std::size_t end = HexRunEnd(s, digits, wanted);
    if (end - digits == wanted || (c == 'x' && end > digits))
      return end;
    known = false;
    return digits;
  }
  // Up to three digits: \065 ends at i + 4; \0123 takes 012.
  if (IsDigit(c)) {  // \0, and Lua's \ddd
    std::size_t end = i + 1;
    while (end < s.size() && end - (i + 1) < 3 && IsDigit(s[end]))
      ++end;
    return end;
  }
  constexpr std::string_view kOneLetter = "ntrbfvaez'\"\\?\r\n";
  if (kOneLetter.find(c) != std::string_view::npos)
    return i + 2;
  known = false;
  return i + 1 + CodePageCharacterLength(s, i + 1);
}

}  // namespace

std::vector<std::size_t> EndingQuotes(std::string_view contents, StringSyntax syntax) {
  const std::string_view s = contents;
  std::vector<std::size_t> quotes;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '"') {
      // In verbatim contents "" is one quote inside the text, so neither byte is recorded.
      if (syntax == StringSyntax::kVerbatim && i + 1 < s.size() && s[i + 1] == '"') {
        i += 2;
        continue;
      }
      quotes.push_back(i++);
    } else if (s[i] == '\\' && syntax == StringSyntax::kEscaped && i + 1 < s.size()) {
      // The escaped character is skipped whole, so \" never ends the contents.
      i += 1 + CodePageCharacterLength(s, i + 1);
    } else {
      i += CodePageCharacterLength(s, i);
    }
  }
  return quotes;
}

std::size_t CodePointEscapeEnd(std::string_view contents, std::size_t i) {
  const std::string_view s = contents;
  if (s.substr(i, 3) != "\\u{")
    return 0;
  const std::size_t end = HexRunEnd(s, i + 3, 8);
  return end > i + 3 && end < s.size() && s[end] == '}' ? end + 1 : 0;
}

Escapes FindEscapes(std::string_view contents) {
  const std::string_view s = contents;
  Escapes found;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '\\') {
      i += CodePageCharacterLength(s, i);
      continue;
    }
    // A final backslash escapes nothing: it is flagged and the scan stops.
    if (i + 1 == s.size()) {
      found.danglingBackslash = true;
      break;
    }
    bool known = true;
    const std::size_t end = EscapeEnd(s, i, known);
    found.escapes.push_back({s.substr(i, end - i), known});
    i = end;
  }
  return found;
}

}  // namespace zantrel
