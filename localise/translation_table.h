// The translation list: lines of "original"---"translation", one row of the table per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "localise/failure.h"
#include "text/chained_replace.h"

namespace zantrel {

struct TranslationRow {
  Text find;
  Text replacement;
  // Where the row stands in the list, as ListLines numbers its lines: what every message about
  // a row names, so that the user finds it in an editor.
  std::size_t line = 0;
  bool operator==(const TranslationRow&) const = default;
};

// A row whose translation is its original says that its string stays as it is, everywhere: such a
// row is no translation left to do, and no check's concern.
[[nodiscard]] inline bool KeptAsItIs(const TranslationRow& row) {
  return row.find == row.replacement;
}

// Rows in list order; never sorted, merged or filtered.
using TranslationTable = std::vector<TranslationRow>;

// One column of a row (the find or the replacement) taken apart, around the blanks a translator
// leaves without seeing them (spaces, tabs, full-width spaces).
struct Column {
  std::string_view lead;      // the blanks before it
  std::string_view trimmed;   // the rest
  std::string_view trail;     // the blanks after it
  bool quoted = false;        // the rest is one pair of quotes around the contents
  std::string_view contents;  // between the quotes; for a column that is not quoted, what the
                              // translator most likely meant by them
};

[[nodiscard]] Column ReadColumn(std::string_view column);

// The full-width marks a Chinese input method types where a row wants ASCII (the quotes around a
// column, a full stop, a comma), each with the ASCII mark the list reads it as.
inline constexpr ReplacePair kListFolds[] = {
    {"\xA1\xB0", "\""},  // “
    {"\xA1\xB1", "\""},  // ”
    {"\xA1\xA3", "."},   // 。
    {"\xA3\xAC", ","},   // ，
};

// A list's line as the parse reads it: the full-width marks of kListFolds folded, each where a
// character starts.
struct FoldedListLine {
  Text text;
  // For each byte of `text`, the mark it was folded from, as 1 + its index in kListFolds, or 0;
  // empty when the line held none.
  std::vector<std::uint8_t> folds;
};

[[nodiscard]] FoldedListLine FoldListLine(std::string_view line);

// A list's line cut as the parse cuts it, at each "---" that starts a character, left to right.
// Views into the line.
struct ListLineColumns {
  std::string_view find;         // before the first "---"; the whole line when it has none
  std::string_view replacement;  // between the first and the second (what follows is dropped)
  std::size_t separators = 0;    // how many "---" the line holds
};

[[nodiscard]] ListLineColumns CutListLine(std::string_view line);

// The list's lines as an editor shows them, the one way the program counts them: each CR LF, LF
// or lone CR ends a line, so no line holds one; line N is element N - 1, and empty lines count.
// A text ending in a line break ends in an empty line. (A file's byte-order mark is no part of a
// list: reading the file drops it.)
[[nodiscard]] std::vector<std::string_view> ListLines(std::string_view list);

// One row for each line of the list (see ListLines) that holds anything but blanks (spaces, tabs,
// full-width spaces), wherever empty lines stand; the full-width marks “ ” 。 ， folded to " " . ,
// throughout; each line cut at "---" (what follows a second "---" is dropped; nothing is trimmed).
// A list without a quoted separator anywhere fails with kListRejected at its first line that is
// not blank; a list with a line that lacks a second column, at that line; the failure holds the
// line's first characters.
[[nodiscard]] Result<TranslationTable> ParseTranslationList(std::string_view list);

}  // namespace zantrel
