// Any list is either rejected with the one message, or becomes rows that are exactly the columns
// of its lines.
#include <cstdlib>

#include "desktop/fake_desktop.h"
#include "localise/normalise_line_block.h"
#include "localise/translation_table.h"
#include "text/chained_replace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view list(reinterpret_cast<const char*>(data), size);
  list = list.substr(0, list.find('\0'));
  zantrel::FakeDesktop desktop;
  const auto table = zantrel::ParseTranslationList(desktop, list);
  if (!table) {
    if (desktop.messages.size() != 1)
      std::abort();
    return 0;
  }
  if (!desktop.messages.empty() || table->empty())
    std::abort();
  // Rebuilding the folded list from the rows gives back every byte that was not dropped.
  const zantrel::Text folded = zantrel::ChainedReplace(
      zantrel::NormaliseLineBlock(list),
      {{"\xA1\xB0", "\""}, {"\xA1\xB1", "\""}, {"\xA1\xA3", "."}, {"\xA3\xAC", ","}});
  const zantrel::TextList lines = zantrel::SplitText(folded, "\r\n");
  if (lines.size() != table->size())
    std::abort();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string prefix = (*table)[k].find + "---" + (*table)[k].replacement;
    if (lines[k].compare(0, prefix.size(), prefix) != 0)
      std::abort();
  }
  return 0;
}
