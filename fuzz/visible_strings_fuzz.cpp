// The classifier of extracted strings and the reader of a list's lines, on any bytes: no crash
// and no hang; the visible strings are a subsequence of what extraction lists, the same contents
// get the same verdict everywhere, and a list's line reads back into views of itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "localise/extract_quoted_strings.h"
#include "localise/translation_table.h"
#include "source_code/visible_strings.h"

namespace {

bool Inside(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void CheckColumn(std::string_view column) {
  const zantrel::Column read = zantrel::ReadColumn(column);
  if (!Inside(read.lead, column) || !Inside(read.trimmed, column) || !Inside(read.trail, column))
    std::abort();
  if (read.lead.size() + read.trimmed.size() + read.trail.size() != column.size())
    std::abort();
  if (read.quoted && (!Inside(read.contents, read.trimmed) || read.trimmed.size() < 2))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zantrel::FuzzInput input(data, size);
  const auto language = static_cast<zantrel::Language>(input.Byte() % 3);
  const std::string_view source = input.Piece();

  const std::vector<zantrel::SourceRange> strings = zantrel::QuotedStringRanges(source);
  const std::vector<std::optional<zantrel::CodeKind>> verdicts =
      zantrel::ClassifyStrings(source, language, strings);
  if (verdicts.size() != strings.size())
    std::abort();
  std::unordered_map<std::string_view, bool> visible;
  for (std::size_t k = 0; k < strings.size(); ++k) {
    if (verdicts[k] && zantrel::CodeKindWord(*verdicts[k]).empty())
      std::abort();  // left out without a kind
    const std::string_view contents =
        source.substr(strings[k].begin + 1, strings[k].end - strings[k].begin - 2);
    const auto [seen, first] = visible.emplace(contents, !verdicts[k]);
    if (!first && seen->second != !verdicts[k])
      std::abort();
  }

  const zantrel::Result<zantrel::ExtractedStrings> all = zantrel::ExtractQuotedStrings(source);
  const zantrel::Result<zantrel::ExtractedStrings> shown =
      zantrel::ExtractVisibleStrings(source, language);
  if (strings.empty() ? shown.ok() : !shown.ok())
    std::abort();
  if (all.ok() && shown.ok() && !shown->lines.empty()) {
    // Lines as an editor shows them. A lone CR that ends the block (where line breaks ended the
    // list) makes an empty last line of no string's.
    const auto lines = [](std::string_view block) {
      std::vector<std::string_view> split = zantrel::ListLines(block);
      if (split.size() > 1 && split.back().empty())
        split.pop_back();
      return split;
    };
    const std::vector<std::string_view> allLines = lines(all->lines);
    std::size_t at = 0;
    for (const std::string_view line : lines(shown->lines)) {
      while (at < allLines.size() && allLines[at] != line)
        ++at;
      if (at == allLines.size())
        std::abort();
      ++at;
    }
  }

  for (const std::string_view line : zantrel::ListLines(source)) {
    if (!Inside(line, source) || line.find_first_of("\r\n") != std::string_view::npos)
      std::abort();
    const zantrel::ListLineColumns columns = zantrel::CutListLine(line);
    if (!Inside(columns.find, line) || !Inside(columns.replacement, line))
      std::abort();
    CheckColumn(columns.find);
    CheckColumn(columns.replacement);
  }
  return 0;
}
