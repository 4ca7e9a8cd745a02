// What a localisation changed, for a translator whose mod has been updated: the rows of the old
// list that no longer match anything, and the strings of the new source that no row touched.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "localise/translation_engine.h"
#include "localise/translation_table.h"

namespace zantrel {

struct UnmatchedRow {
  std::size_t line;  // 1-based, in the list as the user wrote it
  Text find;
  bool operator==(const UnmatchedRow&) const = default;
};

struct LocalisationReport {
  std::vector<UnmatchedRow> unmatched;
  // Quoted strings of the source (their contents) that the result holds as they were, in source
  // order: what is left to translate.
  std::vector<Text> untranslated;
};

// The quoted strings of the source, quotes included, as the extraction pairs them: each quote with
// the next one on its line, a quote without a partner passed over.
[[nodiscard]] std::vector<SourceRange> QuotedStringRanges(std::string_view source);

// `list` is the list as read, `table` its rows, `matched` whether each row replaced something, and
// `untouched` the stretches of the source that the result holds unchanged, in order.
[[nodiscard]] LocalisationReport ReportLocalisation(std::string_view list,
                                                    const TranslationTable& table,
                                                    const std::vector<bool>& matched,
                                                    std::string_view source,
                                                    std::span<const SourceRange> untouched);

}  // namespace zantrel
