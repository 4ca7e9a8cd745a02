#include "localise/testing/literal_row_loop.h"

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

Translation LiteralRowLoop(std::string_view source, const TranslationTable& table) {
  Text working(source);
  std::vector<bool> rowMatched;
  // Where each byte of the working text came from: its source offset, or kPutIn.
  constexpr std::size_t kPutIn = SIZE_MAX;
  std::vector<std::size_t> origin(source.size());
  for (std::size_t i = 0; i < origin.size(); ++i)
    origin[i] = i;
  for (const TranslationRow& row : table) {
    const std::int32_t at =
        row.find.empty() ? -1 : FindText(working, row.find, 1, /*ignoreCase=*/true);
    rowMatched.push_back(at != -1);
    if (at != -1) {
      const auto first = origin.begin() + (at - 1);
      origin.insert(origin.erase(first, first + static_cast<std::ptrdiff_t>(row.find.size())),
                    row.replacement.size(), kPutIn);
    }
    working = LiteralRow(working, row);
  }
  std::vector<SourceRange> untouched;
  for (const std::size_t from : origin) {
    if (from == kPutIn)
      continue;
    if (!untouched.empty() && untouched.back().end == from)
      ++untouched.back().end;
    else
      untouched.push_back({from, from + 1});
  }
  return {LiteralFixUp(working), std::move(rowMatched), std::move(untouched)};
}

}  // namespace zantrel::testing
