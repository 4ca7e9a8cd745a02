// Whatever the PO reader makes of a file, written (in UTF-8) and read again it makes the same
// entries, but for the header's charset; and a file it refuses is refused at one of its lines. The
// list made of the entries is what a list made of the entries read again is.
#include <cstdint>
#include <cstdlib>

#include "po/list_as_po.h"
#include "po/po_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto read = zantrel::ReadPo(file);
  if (const zantrel::PoError* error = std::get_if<zantrel::PoError>(&read)) {
    std::size_t lines = 1;
    for (const char c : file)
      lines += c == '\n' ? 1 : 0;
    if (error->line < 1 || error->line > lines)
      std::abort();
    return 0;
  }
  std::vector<zantrel::PoEntry> entries = std::get<std::vector<zantrel::PoEntry>>(read);
  const auto again = zantrel::ReadPo(zantrel::WritePo(entries));
  if (!std::holds_alternative<std::vector<zantrel::PoEntry>>(again))
    std::abort();
  std::vector<zantrel::PoEntry> reread = std::get<std::vector<zantrel::PoEntry>>(again);
  if (reread.size() != entries.size())
    std::abort();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    reread[k].line = entries[k].line;
    zantrel::PoEntry same = entries[k];
    if (same.Header())
      same.translations = reread[k].translations;
    if (!(reread[k] == same))
      std::abort();
  }
  // Written once, the file is UTF-8, and writing it again changes nothing.
  const std::string written = zantrel::WritePo(reread);
  if (zantrel::WritePo(std::get<std::vector<zantrel::PoEntry>>(zantrel::ReadPo(written))) !=
      written)
    std::abort();
  const zantrel::PoAsList list = zantrel::PoToList(entries, true);
  if (zantrel::PoToList(reread, true).list != list.list)
    std::abort();
  return 0;
}
