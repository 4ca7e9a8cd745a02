#include "localise/testing/literal_row_loop.h"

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
  for (const TranslationRow& row : table) {
    rowMatched.push_back(!row.find.empty() &&
                         FindText(working, row.find, 1, /*ignoreCase=*/true) != -1);
    working = LiteralRow(working, row);
  }
  return {LiteralFixUp(working), std::move(rowMatched)};
}

}  // namespace zantrel::testing
