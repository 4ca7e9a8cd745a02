#include "localise/translation_table.h"

#include <iterator>

#include "text/chained_replace.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// The characters a rejected list's message shows of the line it names.
constexpr std::size_t kExcerptCharacters = 20;

// The blanks a translator leaves around a column without seeing them: space, tab, full-width
// space (A1 A1). The length of the one at `i`, or 0.
std::size_t BlankLength(std::string_view s, std::size_t i) {
  const char c = s[i];
  if (c == ' ' || c == '\t')
    return 1;
  return c == '\xA1' && i + 1 < s.size() && s[i + 1] == '\xA1' ? 2 : 0;
}

// Holds only blanks, or nothing: a line that looks empty.
bool IsBlank(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t blank = BlankLength(line, i);
    if (blank == 0)
      return false;
    i += blank;
  }
  return true;
}

Text Excerpt(std::string_view line) {
  std::size_t end = 0;
  for (std::size_t n = 0; n < kExcerptCharacters && end < line.size(); ++n)
    end += CodePageCharacterLength(line, end);
  return Text(line.substr(0, end));
}

Failure Rejected(std::size_t number, std::string_view line) {
  Failure rejected(Problem::kListRejected, {}, number);
  rejected.excerpt = Excerpt(line);
  return rejected;
}

Text Folded(std::string_view line) {
  static_assert(std::size(kListFolds) == 4);
  return ChainedReplace(line, {kListFolds[0], kListFolds[1], kListFolds[2], kListFolds[3]});
}

}  // namespace

Column ReadColumn(std::string_view text) {
  std::size_t begin = text.size();
  std::size_t end = text.size();
  // A column that starts and ends in no blank, as nearly every column does, needs no walk.
  const auto blankByte = [](char c) { return c == ' ' || c == '\t' || c == '\xA1'; };
  if (!text.empty() && !blankByte(text.front()) && !blankByte(text.back())) {
    begin = 0;
  } else {
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t blank = BlankLength(text, i);
      const std::size_t length = blank != 0 ? blank : CodePageCharacterLength(text, i);
      if (blank == 0) {
        if (begin == text.size())
          begin = i;
        end = i + length;
      }
      i += length;
    }
  }
  Column column;
  column.lead = text.substr(0, begin);
  column.trimmed = text.substr(begin, end - begin);
  column.trail = text.substr(end);
  const std::string_view t = column.trimmed;
  column.quoted = t.size() >= 2 && t.front() == '"' && t.back() == '"';
  std::string_view contents = t;
  if (!contents.empty() && contents.front() == '"')
    contents.remove_prefix(1);
  if (!contents.empty() && contents.back() == '"')
    contents.remove_suffix(1);
  column.contents = contents;
  return column;
}

std::vector<std::string_view> ListLines(std::string_view list) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] != '\r' && list[i] != '\n')
      continue;
    lines.push_back(list.substr(start, i - start));
    if (list[i] == '\r' && i + 1 < list.size() && list[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  lines.push_back(list.substr(start));
  return lines;
}

Result<TranslationTable> ParseTranslationList(std::string_view list) {
  // Every line that shows anything is a row, wherever empty lines stand: a list pasted or saved
  // with an empty line at either end, or one of blanks the eye cannot see, reads as it looks.
  const std::vector<std::string_view> lines = ListLines(list);
  std::vector<std::size_t> filled;  // the numbers of the lines that are rows
  std::vector<Text> folded;
  bool quotedSeparator = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (IsBlank(lines[k]))
      continue;
    filled.push_back(k + 1);
    folded.push_back(Folded(lines[k]));
    quotedSeparator = quotedSeparator || FindText(folded.back(), "\"---\"") != -1;
  }
  if (!quotedSeparator) {
    const std::size_t first = filled.empty() ? 1 : filled.front();
    return Rejected(first, lines[first - 1]);
  }

  TranslationTable table(folded.size());
  for (std::size_t k = 0; k < folded.size(); ++k) {
    TextList pieces = SplitText(folded[k], "---");
    // Every row needs both columns; finding that out before any row is applied keeps the source
    // and the result file untouched.
    if (pieces.size() < 2)
      return Rejected(filled[k], lines[filled[k] - 1]);
    table[k] = {std::move(pieces[0]), std::move(pieces[1]), filled[k]};
  }
  return table;
}

}  // namespace zantrel
