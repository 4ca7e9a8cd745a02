#include "localise/localisation_report.h"

namespace zantrel {

// A quote and an LF are single bytes that no character of the code page contains, so pairing the
// bytes finds what the extraction's pattern finds on characters.
std::vector<SourceRange> QuotedStringRanges(std::string_view source) {
  std::vector<SourceRange> ranges;
  std::size_t from = 0;
  while ((from = source.find('"', from)) != std::string_view::npos) {
    const std::size_t close = source.find_first_of("\"\n", from + 1);
    if (close != std::string_view::npos && source[close] == '"') {
      ranges.push_back({from, close + 1});
      from = close + 1;
    } else {
      from += 1;
    }
  }
  return ranges;
}

LocalisationReport ReportLocalisation(const TranslationTable& table,
                                      const std::vector<bool>& matched, std::string_view source,
                                      std::span<const SourceRange> untouched) {
  LocalisationReport report;
  for (std::size_t row = 0; row < table.size() && row < matched.size(); ++row) {
    if (!matched[row])
      report.unmatched.push_back(table[row]);
  }
  auto gap = untouched.begin();
  for (const SourceRange& quoted : QuotedStringRanges(source)) {
    while (gap != untouched.end() && gap->end < quoted.end)
      ++gap;
    if (gap != untouched.end() && gap->begin <= quoted.begin)
      report.untranslated.emplace_back(
          source.substr(quoted.begin + 1, quoted.end - quoted.begin - 2));
  }
  return report;
}

}  // namespace zantrel
