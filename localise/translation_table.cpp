#include "localise/translation_table.h"

#include "localise/normalise_line_block.h"
#include "text/chained_replace.h"

namespace zantrel {
namespace {

std::size_t CountCrLfs(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
       at = text.find("\r\n", at + 2))
    ++count;
  return count;
}

}  // namespace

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
  // The box shows a lone LF or CR as a line break, and a list made by a Linux or an old Mac editor
  // has nothing else: the list is applied as the user sees it, every line break a CR LF.
  const std::vector<std::string_view> lines = ListLines(list);
  Text crLf;
  crLf.reserve(list.size() + lines.size());
  std::vector<std::size_t> filled;  // the numbers of the lines that hold anything
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0)
      crLf += "\r\n";
    crLf += lines[k];
    if (!lines[k].empty())
      filled.push_back(k + 1);
  }

  const Text folded = ChainedReplace(NormaliseLineBlock(crLf), {{"\xA1\xB0", "\""},   // “
                                                                {"\xA1\xB1", "\""},   // ”
                                                                {"\xA1\xA3", "."},    // 。
                                                                {"\xA3\xAC", ","}});  // ，
  const std::size_t firstFilled = filled.empty() ? 1 : filled.front();
  if (FindText(folded, "\"---\"") == -1)
    return Failure{Problem::kListRejected, {}, firstFilled};

  // Normalisation leaves the lines that hold anything, each broken from the next by one CR LF; a
  // line that ends in a lone lead byte takes the CR of its break as its last character, so the
  // cut does not fall there and the row goes on over the next line.
  const TextList rows = SplitText(folded, "\r\n");
  TranslationTable table(rows.size());
  std::size_t next = 0;  // into `filled`
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::size_t line = next < filled.size() ? filled[next] : firstFilled;
    next += 1 + CountCrLfs(rows[k]);
    TextList pieces = SplitText(rows[k], "---");
    // Every row needs both columns; finding that out before any row is applied keeps the source
    // and the result file untouched.
    if (pieces.size() < 2)
      return Failure{Problem::kListRejected, {}, line};
    table[k] = {std::move(pieces[0]), std::move(pieces[1]), line};
  }
  return table;
}

}  // namespace zantrel
