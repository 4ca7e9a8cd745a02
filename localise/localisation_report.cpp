#include "localise/localisation_report.h"

#include <unordered_set>

#include "localise/extract_quoted_strings.h"

namespace zantrel {

LocalisationReport ReportLocalisation(const TranslationTable& table,
                                      const std::vector<bool>& matched, std::string_view source,
                                      std::span<const SourceRange> untouched) {
  return ReportLocalisation(table, matched, source, untouched, QuotedStringRanges(source));
}

LocalisationReport ReportLocalisation(const TranslationTable& table,
                                      const std::vector<bool>& matched, std::string_view source,
                                      std::span<const SourceRange> untouched,
                                      std::span<const SourceRange> quotedStrings) {
  LocalisationReport report;
  for (std::size_t row = 0; row < table.size() && row < matched.size(); ++row) {
    if (!matched[row])
      report.unmatched.push_back(table[row]);
  }
  // A row kept as it is says its string stays so wherever it stands: none of its occurrences is
  // left to translate, where a translated row covers only the one it replaced.
  std::unordered_set<Text> keptAsTheyAre;
  for (const TranslationRow& row : table) {
    if (KeptAsItIs(row))
      keptAsTheyAre.insert(CaseFolded(row.find));
  }
  auto gap = untouched.begin();
  for (const SourceRange& quoted : quotedStrings) {
    while (gap != untouched.end() && gap->end < quoted.end)
      ++gap;
    const std::string_view string = source.substr(quoted.begin, quoted.end - quoted.begin);
    if (gap != untouched.end() && gap->begin <= quoted.begin &&
        (keptAsTheyAre.empty() || !keptAsTheyAre.contains(CaseFolded(string)))) {
      report.untranslated.emplace_back(string.substr(1, string.size() - 2));
      report.untranslatedAt.push_back(quoted.begin);
    }
  }
  return report;
}

}  // namespace zantrel
