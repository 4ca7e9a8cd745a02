#include "localise/localisation_report.h"

namespace zantrel {
namespace {

// The line of the list that each row comes from. Rows are the list's lines that hold anything,
// in order (the reading drops only the line breaks of empty lines), and a lone CR or LF breaks a
// line as CR LF does.
std::vector<std::size_t> RowLines(std::string_view list) {
  std::vector<std::size_t> lines;
  std::size_t line = 1;
  bool empty = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] != '\r' && list[i] != '\n') {
      empty = false;
      continue;
    }
    if (list[i] == '\r' && i + 1 < list.size() && list[i + 1] == '\n')
      ++i;
    if (!empty)
      lines.push_back(line);
    ++line;
    empty = true;
  }
  if (!empty)
    lines.push_back(line);
  return lines;
}

}  // namespace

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

LocalisationReport ReportLocalisation(std::string_view list, const TranslationTable& table,
                                      const std::vector<bool>& matched, std::string_view source,
                                      std::span<const SourceRange> untouched) {
  LocalisationReport report;
  const std::vector<std::size_t> lines = RowLines(list);
  for (std::size_t row = 0; row < table.size() && row < matched.size(); ++row) {
    if (!matched[row])
      report.unmatched.push_back({row < lines.size() ? lines[row] : 0, table[row].find});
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
