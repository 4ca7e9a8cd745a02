// The translation list: lines of "original"---"translation", one row of the table per line.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "desktop/desktop.h"

namespace zantrel {

struct TranslationRow {
  Text find;
  Text replacement;
  bool operator==(const TranslationRow&) const = default;
};

// Rows in list order; never sorted, merged or filtered.
using TranslationTable = std::vector<TranslationRow>;

// Takes a lone LF or CR for a line break as CR LF is one, normalises the list, folds the full-width
// marks “ ” 。 ， to " " . , and cuts it into rows at CR LF and each line at "---" (what follows a
// second "---" is dropped; nothing is trimmed). A list without a quoted separator anywhere, or with
// a line that lacks a second column, is rejected with the message shown and nothing returned.
[[nodiscard]] std::optional<TranslationTable> ParseTranslationList(Desktop& desktop,
                                                                   std::string_view list);

}  // namespace zantrel
