#include "workflow/list_update.h"

#include <unordered_set>

#include "localise/extract_quoted_strings.h"
#include "proposals/edited_strings.h"
#include "source_code/visible_strings.h"
#include "workflow/localisation.h"

namespace zantrel {
namespace {

// A line of a text file as its bytes hold it: [begin, end) the line, [end, next) its line break.
struct RawLine {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
};

// The lines of a file in that encoding, as ListLines counts them in its text: a CR, an LF or a CR
// LF ends one, in units of one byte, or two for UTF-16. No other character of these encodings holds
// the byte of a CR or an LF, nor a UTF-16 unit of one. The byte-order mark belongs to no line.
std::vector<RawLine> RawLines(std::string_view bytes, std::optional<FileEncoding> encoding) {
  const bool utf16 = encoding == FileEncoding::kUtf16Le || encoding == FileEncoding::kUtf16Be;
  const std::size_t unit = utf16 ? 2 : 1;
  const std::size_t mark = encoding == FileEncoding::kUtf8WithMark ? 3 : utf16 ? 2 : 0;
  const auto at = [&](std::size_t i) -> unsigned {
    if (!utf16)
      return static_cast<unsigned char>(bytes[i]);
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return encoding == FileEncoding::kUtf16Be ? first << 8 | second : second << 8 | first;
  };
  std::vector<RawLine> lines;
  std::size_t begin = mark;
  for (std::size_t i = mark; i + unit <= bytes.size(); i += unit) {
    const unsigned c = at(i);
    if (c != '\r' && c != '\n')
      continue;
    std::size_t next = i + unit;
    if (c == '\r' && next + unit <= bytes.size() && at(next) == '\n')
      next += unit;
    lines.push_back({begin, i, next});
    begin = next;
    i = next - unit;
  }
  lines.push_back({begin, bytes.size(), bytes.size()});
  return lines;
}

// The file without the lines marked, each with its line break; a last line, which has none, takes
// the one before it along, so that the file ends as it did.
Bytes WithoutLines(std::string_view bytes, std::optional<FileEncoding> encoding,
                   const std::vector<bool>& dropped) {
  const std::vector<RawLine> lines = RawLines(bytes, encoding);
  Bytes kept(bytes.substr(0, lines.front().begin));
  std::size_t last = lines.size();  // the last line kept
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k < dropped.size() && dropped[k]) {
      if (k + 1 == lines.size() && last != lines.size())
        kept.resize(kept.size() - (lines[last].next - lines[last].end));
      continue;
    }
    kept += bytes.substr(lines[k].begin, lines[k].next - lines[k].begin);
    last = k;
  }
  return kept;
}

// The first line break of the text, which the proposals follow; a CR LF when it has none.
std::string_view LineBreakOf(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos)
    return "\r\n";
  if (text[at] == '\r')
    return text.substr(at, at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
  return "\n";
}

// The quoted strings of a source, as the extraction finds them.
std::unordered_set<Text> StringsOf(std::string_view source) {
  std::unordered_set<Text> strings;
  for (const SourceRange& range : QuotedStringRanges(source))
    strings.emplace(source.substr(range.begin + 1, range.end - range.begin - 2));
  return strings;
}

}  // namespace

ListUpdate UpdateList(std::string_view newSource, const ListFile& list,
                      std::optional<std::string_view> oldSource, FileEncoding systemEncoding,
                      std::optional<Language> onlyVisibleIn) {
  ListUpdate update;
  const Localisation applied = LocaliseSource(newSource, list.table);
  const std::vector<std::string_view> lines = ListLines(list.list.text);
  std::vector<bool> dropped(lines.size(), false);
  std::vector<Text> originals;
  for (std::size_t k = 0; k < applied.table.size(); ++k) {
    const TranslationRow& row = applied.table[k];
    if (applied.translation.rowMatched[k]) {
      ++update.kept;
      update.keptAsTheyAre += KeptAsItIs(row) ? 1u : 0u;
      continue;
    }
    dropped[row.line - 1] = true;
    // The translation as the user wrote it, before the list's folding.
    const std::string_view translation = CutListLine(lines[row.line - 1]).replacement;
    update.stale.push_back(
        {row.line, Text(ReadColumn(row.find).contents), Text(translation), std::nullopt});
    originals.push_back(update.stale.back().original);
  }
  update.list = WithoutLines(list.bytes, list.list.encoding, dropped);

  // Each string once, in the order the new source first shows it.
  std::vector<Text> candidates;
  {
    const std::unordered_set<Text> old =
        oldSource ? StringsOf(*oldSource) : std::unordered_set<Text>();
    std::unordered_set<Text> seen;
    for (Text& string : ReportOf(applied, newSource).untranslated) {
      // A string across lines (a verbatim one) is no row a list can hold.
      if (string.find_first_of("\r\n") != Text::npos)
        continue;
      if (!old.contains(string) && seen.insert(string).second)
        candidates.push_back(std::move(string));
    }
  }
  const std::vector<std::optional<std::size_t>> matches = MatchEditedStrings(originals, candidates);
  Text suggestions;
  const std::string_view lineBreak = LineBreakOf(list.list.text);
  for (std::size_t k = 0; k < update.stale.size(); ++k) {
    if (!matches[k])
      continue;
    StaleRow& stale = update.stale[k];
    stale.proposal = candidates[*matches[k]];
    suggestions += ConcatText({"\"", *stale.proposal, "\"---", stale.translation, lineBreak});
    ++update.proposed;
  }
  update.newStrings = candidates.size() - update.proposed;
  if (onlyVisibleIn) {
    std::vector<bool> proposed(candidates.size(), false);
    for (const std::optional<std::size_t>& match : matches) {
      if (match)
        proposed[*match] = true;
    }
    const std::unordered_set<std::string_view> code = CodeStrings(newSource, *onlyVisibleIn);
    for (std::size_t k = 0; k < candidates.size(); ++k)
      update.newStrings -= !proposed[k] && code.contains(candidates[k]) ? 1u : 0u;
  }
  // A mark only where the encoding cannot be read without one.
  FileEncoding encoding = list.list.encoding.value_or(systemEncoding);
  if (encoding == FileEncoding::kUtf8WithMark)
    encoding = FileEncoding::kUtf8;
  update.suggestions = EncodeTextFile(suggestions, encoding);
  return update;
}

}  // namespace zantrel
