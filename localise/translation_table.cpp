#include "localise/translation_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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

}  // namespace

FoldedListLine FoldListLine(std::string_view line) {
  FoldedListLine folded;
  // Every mark is a two-byte character, and most lines hold none.
  if (line.find_first_of("\xA1\xA3") == std::string_view::npos) {
    folded.text = line;
    return folded;
  }
  folded.text.reserve(line.size());
  folded.folds.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t next = NextCharacter(line, i);
    const std::string_view character = line.substr(i, next - i);
    const auto fold =
        std::find_if(std::begin(kListFolds), std::end(kListFolds),
                     [character](const ReplacePair& f) { return f.find == character; });
    if (fold != std::end(kListFolds)) {
      folded.text += fold->replacement;
      folded.folds.push_back(static_cast<std::uint8_t>(1 + (fold - std::begin(kListFolds))));
    } else {
      folded.text += character;
      folded.folds.insert(folded.folds.end(), character.size(), 0);
    }
    i = next;
  }
  if (std::all_of(folded.folds.begin(), folded.folds.end(), [](std::uint8_t f) { return f == 0; }))
    folded.folds.clear();
  return folded;
}

ListLineColumns CutListLine(std::string_view line) {
  constexpr std::string_view kSeparator = "---";
  ListLineColumns columns;
  columns.find = line;
  std::size_t pieceStart = 0;
  for (std::size_t p = 0; line.size() - p >= kSeparator.size();) {
    if (std::memcmp(line.data() + p, kSeparator.data(), kSeparator.size()) != 0) {
      p = NextCharacter(line, p);
      continue;
    }
    const std::string_view piece = line.substr(pieceStart, p - pieceStart);
    if (++columns.separators == 1)
      columns.find = piece;
    else if (columns.separators == 2)
      columns.replacement = piece;
    p += kSeparator.size();
    pieceStart = p;
  }
  if (columns.separators == 1)
    columns.replacement = line.substr(pieceStart);
  return columns;
}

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
    folded.push_back(FoldListLine(lines[k]).text);
    quotedSeparator = quotedSeparator || FindText(folded.back(), "\"---\"") != -1;
  }
  if (!quotedSeparator) {
    const std::size_t first = filled.empty() ? 1 : filled.front();
    return Rejected(first, lines[first - 1]);
  }

  TranslationTable table(folded.size());
  for (std::size_t k = 0; k < folded.size(); ++k) {
    const ListLineColumns columns = CutListLine(folded[k]);
    // Every row needs both columns, and a line that ends at its only "---" lacks the second;
    // finding that out before any row is applied keeps the source and the result file untouched.
    if (columns.separators == 0 || (columns.separators == 1 && columns.replacement.empty()))
      return Rejected(filled[k], lines[filled[k] - 1]);
    table[k] = {Text(columns.find), Text(columns.replacement), filled[k]};
  }
  return table;
}

}  // namespace zantrel
