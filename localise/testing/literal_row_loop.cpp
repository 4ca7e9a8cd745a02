#include "localise/testing/literal_row_loop.h"

#include "text/chained_replace.h"

namespace zantrel::testing {

Text LiteralRow(std::string_view working, const TranslationRow& row) {
  return ChainedReplace(working, {{row.find, row.replacement}}, /*count=*/1);
}

Text LiteralFixUp(std::string_view working) {
  return ChainedReplace(working, {{".\"\xA3\xA9)]", ".).\")]"}});
}

Text LiteralRowLoop(std::string_view source, const TranslationTable& table) {
  Text working(source);
  for (const TranslationRow& row : table)
    working = LiteralRow(working, row);
  return LiteralFixUp(working);
}

}  // namespace zantrel::testing
