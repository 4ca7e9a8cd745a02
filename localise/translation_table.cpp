#include "localise/translation_table.h"

#include "localise/normalise_line_block.h"
#include "text/chained_replace.h"

namespace zantrel {
namespace {

// The box shows a lone LF or CR as a line break, and a list made by a Linux or an old Mac editor
// has nothing else: the list is applied as the user sees it, every line break a CR LF.
Text WithCrLfLineBreaks(std::string_view list) {
  Text text;
  text.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const char c = list[i];
    if (c == '\r' && i + 1 < list.size() && list[i + 1] == '\n') {
      text += "\r\n";
      ++i;
    } else if (c == '\r' || c == '\n') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

std::optional<TranslationTable> ReadTranslationList(std::string_view list) {
  const Text normalised = NormaliseLineBlock(WithCrLfLineBreaks(list));
  const Text folded = ChainedReplace(normalised, {{"\xA1\xB0", "\""},   // “
                                                  {"\xA1\xB1", "\""},   // ”
                                                  {"\xA1\xA3", "."},    // 。
                                                  {"\xA3\xAC", ","}});  // ，
  if (FindText(folded, "\"---\"") == -1)
    return std::nullopt;

  const TextList lines = SplitText(folded, "\r\n");
  TranslationTable table(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    TextList pieces = SplitText(lines[k], "---");
    // Every row needs both columns; finding that out before any row is applied keeps the source
    // and the result file untouched.
    if (pieces.size() < 2)
      return std::nullopt;
    table[k] = {std::move(pieces[0]), std::move(pieces[1])};
  }
  return table;
}

std::optional<TranslationTable> ParseTranslationList(Desktop& desktop, std::string_view list) {
  std::optional<TranslationTable> table = ReadTranslationList(list);
  if (!table)
    desktop.ShowMessage(kListRejected, kStyleOk, std::nullopt);
  return table;
}

}  // namespace zantrel
