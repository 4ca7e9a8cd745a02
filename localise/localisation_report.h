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

struct LocalisationReport {
  std::vector<TranslationRow> unmatched;  // the rows that replaced nothing, with their lines
  // Quoted strings of the source (their contents) that the result holds as they were, in source
  // order: what is left to translate. A string that a row keeps as it is ("x"---"x", its letters
  // A-Z folded) is not, wherever it stands.
  std::vector<Text> untranslated;
  std::vector<std::size_t> untranslatedAt;  // where each stands in the source: its opening quote
};

// `matched` tells whether each row of `table` replaced something, and `untouched` gives the
// stretches of the source that the result holds unchanged, in order.
[[nodiscard]] LocalisationReport ReportLocalisation(const TranslationTable& table,
                                                    const std::vector<bool>& matched,
                                                    std::string_view source,
                                                    std::span<const SourceRange> untouched);
// The same with the source's quoted strings given, as QuotedStringRanges gives them, for a caller
// that has them already.
[[nodiscard]] LocalisationReport ReportLocalisation(const TranslationTable& table,
                                                    const std::vector<bool>& matched,
                                                    std::string_view source,
                                                    std::span<const SourceRange> untouched,
                                                    std::span<const SourceRange> quotedStrings);

}  // namespace zantrel
