/*
 * Reads the bytes on either side of a quoted string for its backslash syntax, whether it is a
 * bracketed key, and which table that key indexes. Each check first tests, through
 * EndsWithCharacters, that the byte before the quote starts a character of its own.
 */
#include "source_code/quote_neighbours.h"

#include <cctype>
#include <cstddef>

#include "text/text.h"

namespace zantrel {
namespace {

// Whether `text` ends in `tail` and the tail starts a character, judged by the run of high-bit
// bytes before it as the engine judges character starts.
bool EndsWithCharacters(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size() || text.substr(text.size() - tail.size()) != tail)
    return false;
  std::size_t run = 0;
  // An odd run of lead bytes, as IsLeadByte judges them, means the last one pairs with the tail's
  // first byte: one lead byte before '[' gives false, two give true.
  for (std::size_t k = text.size() - tail.size(); k > 0 && IsLeadByte(text[k - 1]); --k)
    ++run;
  return run % 2 == 0;
}

}  // namespace

StringSyntax SyntaxOpenedBy(std::string_view beforeQuote) {
  return EndsWithCharacters(beforeQuote, "@") || EndsWithCharacters(beforeQuote, "@$")
             ? StringSyntax::kVerbatim
             : StringSyntax::kEscaped;
}

bool IsLookUpKey(std::string_view beforeQuote, std::string_view afterQuote) {
  if (!EndsWithCharacters(beforeQuote, "[") || !afterQuote.starts_with(']'))
    return false;
  std::size_t k = beforeQuote.size() - 1;
  // After skipping blanks, a '=', '(', ':' or '?' before the bracket marks an array (x = ["a"]);
  // nothing at all before it still counts as a key.
  while (k > 0 && (beforeQuote[k - 1] == ' ' || beforeQuote[k - 1] == '\t'))
    --k;
  return k == 0 || std::string_view("=(:?").find(beforeQuote[k - 1]) == std::string_view::npos;
}

std::string_view TableOfKey(std::string_view beforeQuote) {
  if (!EndsWithCharacters(beforeQuote, "["))
    return {};
  std::size_t end = beforeQuote.size() - 1;
  while (end > 0 && (beforeQuote[end - 1] == ' ' || beforeQuote[end - 1] == '\t'))
    --end;
  std::size_t begin = end;
  while (begin > 0 && (std::isalnum(static_cast<unsigned char>(beforeQuote[begin - 1])) ||
                       beforeQuote[begin - 1] == '_'))
    --begin;
  return beforeQuote.substr(begin, end - begin);
}

}  // namespace zantrel
