// The localisation run without a pass over the whole text per row.
//
// The rows must act exactly as if each rewrote the whole text in turn: a row takes the first
// occurrence of its find in the text that the rows before it left (letters A-Z folded, a match
// starting only where a character starts), a later row may match bytes an earlier row put in or
// straddle them, and a match that ends inside a two-byte character moves the character starts
// after it. The engine keeps the source untouched and the replaced stretches beside it, knows
// every place where each row's find occurs, and after each replacement looks again only at the
// few bytes around it whose matches could have changed.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "localise/source_range.h"
#include "localise/translation_table.h"

namespace zantrel {

// Where a row replaced, as the rows were applied one after another: what a check of the row needs
// to judge it in its place.
struct RowLanding {
  Text replaced;  // the bytes the row replaced, as the text held them then
  Text before;    // up to kLandingContext bytes just before them in the text then
  Text after;     // and up to kLandingContext bytes just after them
  // The places where the row's find occurs in the source, before any row is applied: every
  // character start where it matches, as a row would match it.
  std::size_t occurrences = 0;
  bool operator==(const RowLanding&) const = default;
};
inline constexpr std::size_t kLandingContext = 16;

struct Translation {
  Text text;
  // One per row of the table: whether the row replaced an occurrence of its find. A row whose
  // find is empty, or does not occur in the text the rows before it left, replaced nothing.
  std::vector<bool> rowMatched;
  // The stretches of the source that no row replaced any byte of, in order: what the result
  // holds as the source had it (but for the closing fix-up, which is no row).
  std::vector<SourceRange> untouched;
  // One per row when asked for (see TranslateSourceWithMatches), else none. A row that replaced
  // nothing has nothing replaced and nothing before.
  std::vector<RowLanding> landings;

  bool operator==(const Translation&) const = default;
};

// Every row in table order on the first occurrence of its find left by the rows before, then the
// closing fix-up (every ."）)] at a character start becomes .).")]).
// With `landings`, it also records where each row landed.
[[nodiscard]] Translation TranslateSourceWithMatches(std::string_view source,
                                                     const TranslationTable& table,
                                                     bool landings = false);

// The same, for callers that need only the text.
[[nodiscard]] Text TranslateSource(std::string_view source, const TranslationTable& table);

}  // namespace zantrel
