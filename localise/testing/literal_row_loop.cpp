/*
 * Applies a table row by row, each replacing its find once in a working text, case-folded. An
 * origin vector maps each working byte to its source offset, so the bytes no row replaced become
 * untouched source ranges. With landings it also records each row's occurrence count and
 * surroundings.
 */
#include "localise/testing/literal_row_loop.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "text/chained_replace.h"

namespace zantrel::testing {

Text LiteralRow(std::string_view working, const TranslationRow& row) {
  return ChainedReplace(working, {{row.find, row.replacement}}, /*count=*/1);
}

Text LiteralFixUp(std::string_view working) {
  return ChainedReplace(working, {{".\"\xA3\xA9)]", ".).\")]"}});
}

// Every character start where the find matches, A-Z folded.
std::size_t Occurrences(std::string_view source, std::string_view find) {
  std::size_t count = 0;
  // Stepping by NextCharacter keeps a match from starting on a double-byte character's second
  // byte; an empty find counts zero.
  for (std::size_t p = 0; !find.empty() && p < source.size(); p = NextCharacter(source, p)) {
    if (source.size() - p >= find.size() &&
        WindowsEqual(source.data() + p, find.data(), find.size(), /*foldCase=*/true))
      ++count;
  }
  return count;
}

Translation LiteralRowLoop(std::string_view source, const TranslationTable& table, bool landings) {
  Text working(source);
  std::vector<bool> rowMatched;
  std::vector<RowLanding> landed;
  // Where each byte of the working text came from: its source offset, or kPutIn.
  constexpr std::size_t kPutIn = SIZE_MAX;
  std::vector<std::size_t> origin(source.size());
  for (std::size_t i = 0; i < origin.size(); ++i)
    origin[i] = i;
  for (const TranslationRow& row : table) {
    // FindText gives a 1-based position or -1; an empty find counts as no match.
    const std::int32_t at =
        row.find.empty() ? -1 : FindText(working, row.find, 1, /*ignoreCase=*/true);
    rowMatched.push_back(at != -1);
    if (landings) {
      RowLanding& landing = landed.emplace_back();
      landing.occurrences = Occurrences(source, row.find);
      if (at != -1) {
        const auto start = static_cast<std::size_t>(at - 1);
        landing.replaced = working.substr(start, row.find.size());
        // before takes at most kLandingContext bytes, fewer near the start, while after leans on
        // substr clipping at the end.
        const std::size_t context = std::min(start, kLandingContext);
        landing.before = working.substr(start - context, context);
        landing.after = working.substr(start + row.find.size(), kLandingContext);
      }
    }
    if (at != -1) {
      const auto first = origin.begin() + (at - 1);
      // The found bytes leave origin and the replacement's enter as kPutIn, so origin stays as
      // long as working.
      origin.insert(origin.erase(first, first + static_cast<std::ptrdiff_t>(row.find.size())),
                    row.replacement.size(), kPutIn);
    }
    working = LiteralRow(working, row);
  }
  std::vector<SourceRange> untouched;
  // Adjacent surviving offsets merge: origin 0, 1, P, P, 4 gives {0, 2} and {4, 5}.
  for (const std::size_t from : origin) {
    if (from == kPutIn)
      continue;
    if (!untouched.empty() && untouched.back().end == from)
      ++untouched.back().end;
    else
      untouched.push_back({from, from + 1});
  }
  // The fix-up comes after origin is built, so untouched does not reflect it.
  return {LiteralFixUp(working), std::move(rowMatched), std::move(untouched), std::move(landed)};
}

}  // namespace zantrel::testing
