#include "localise/translation_table.h"

#include "localise/normalise_line_block.h"
#include "text/chained_replace.h"
#include "text/code_page.h"

namespace zantrel {

std::optional<TranslationTable> ParseTranslationList(Desktop& desktop, std::string_view list) {
  const Text normalised = NormaliseLineBlock(list);
  const Text folded = ChainedReplace(normalised, {{"\xA1\xB0", "\""},   // “
                                                  {"\xA1\xB1", "\""},   // ”
                                                  {"\xA1\xA3", "."},    // 。
                                                  {"\xA3\xAC", ","}});  // ，
  auto reject = [&desktop] {
    desktop.ShowMessage(Utf8ToAnsi("翻译匹配文本错误，检查标点符号，空格等"), kStyleOk,
                        std::nullopt);
    return std::nullopt;
  };
  if (FindText(folded, "\"---\"") == -1)
    return reject();

  const TextList lines = SplitText(folded, "\r\n");
  TranslationTable table(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    TextList pieces = SplitText(lines[k], "---");
    // Every row needs both columns; finding that out before any row is applied keeps the source
    // and the result file untouched.
    if (pieces.size() < 2)
      return reject();
    table[k] = {std::move(pieces[0]), std::move(pieces[1])};
  }
  return table;
}

}  // namespace zantrel
