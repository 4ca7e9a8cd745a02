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

// The message that rejects a list, in the code page: "翻译匹配文本错误，检查标点符号，空格等".
inline constexpr std::string_view kListRejected =
    "\xB7\xAD\xD2\xEB\xC6\xA5\xC5\xE4\xCE\xC4\xB1\xBE\xB4\xED\xCE\xF3\xA3\xAC\xBC\xEC\xB2\xE9"
    "\xB1\xEA\xB5\xE3\xB7\xFB\xBA\xC5\xA3\xAC\xBF\xD5\xB8\xF1\xB5\xC8";

// Takes a lone LF or CR for a line break as CR LF is one, normalises the list, folds the full-width
// marks “ ” 。 ， to " " . , and cuts it into rows at CR LF and each line at "---" (what follows a
// second "---" is dropped; nothing is trimmed). A list without a quoted separator anywhere, or with
// a line that lacks a second column, is rejected: nothing is returned.
[[nodiscard]] std::optional<TranslationTable> ReadTranslationList(std::string_view list);

// The same, showing kListRejected when the list is rejected.
[[nodiscard]] std::optional<TranslationTable> ParseTranslationList(Desktop& desktop,
                                                                   std::string_view list);

}  // namespace zantrel
