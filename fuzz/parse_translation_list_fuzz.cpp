// A list file is read in the encoding its bytes show, and read again the same after it is written
// back in that encoding; and any list is either rejected at one of its lines, or becomes rows
// that are exactly the columns of its lines that do not look empty.
#include <cstdlib>

#include "localise/translation_table.h"
#include "text/chained_replace.h"
#include "text/file_encoding.h"

namespace {

// Spaces, tabs and full-width spaces only, put differently from the product: all taken out.
bool LooksEmpty(std::string_view line) {
  std::string rest(line);
  for (std::size_t at = 0; (at = rest.find("\xA1\xA1", at)) != std::string::npos;)
    rest.erase(at, 2);
  return rest.find_first_not_of(" \t") == std::string::npos;
}

void CheckDecoding(std::string_view file, const std::optional<zantrel::DecodedFile>& decoded) {
  if (!decoded) {
    if (!file.starts_with("\xFF\xFE") && !file.starts_with("\xFE\xFF"))
      std::abort();  // only UTF-16 can be broken
    return;
  }
  if (decoded->text.find('\0') != std::string::npos)
    std::abort();
  // A UTF-8 mark before bytes that are no UTF-8 is a file that does not say what it is.
  const bool faithful =
      !file.starts_with("\xEF\xBB\xBF") || zantrel::IsUtf8(zantrel::BytesToText(file.substr(3)));
  if (!decoded->encoding || !faithful)
    return;
  const auto again =
      zantrel::DecodeTextFile(zantrel::EncodeTextFile(decoded->text, *decoded->encoding));
  if (!again || again->text != decoded->text || again->encoding != decoded->encoding)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::optional<zantrel::DecodedFile> decoded = zantrel::DecodeTextFile(file);
  CheckDecoding(file, decoded);
  if (!decoded)
    return 0;
  const zantrel::Text& list = decoded->text;

  const std::vector<std::string_view> listLines = zantrel::ListLines(list);
  const zantrel::Result<zantrel::TranslationTable> table = zantrel::ParseTranslationList(list);
  if (!table) {
    // A rejection names a line of the list.
    const std::size_t line = table.failure().line;
    if (line < 1 || line > listLines.size())
      std::abort();
    return 0;
  }
  if (table->empty())
    std::abort();
  // Each row is the next line that does not look empty, its columns as they are after folding.
  std::size_t next = 0;
  for (const zantrel::TranslationRow& row : *table) {
    while (next < listLines.size() && LooksEmpty(listLines[next]))
      ++next;
    if (next == listLines.size() || row.line != next + 1)
      std::abort();
    const zantrel::Text folded = zantrel::ChainedReplace(
        listLines[next],
        {{"\xA1\xB0", "\""}, {"\xA1\xB1", "\""}, {"\xA1\xA3", "."}, {"\xA3\xAC", ","}});
    const std::string prefix = row.find + "---" + row.replacement;
    if (folded.compare(0, prefix.size(), prefix) != 0)
      std::abort();
    ++next;
  }
  while (next < listLines.size() && LooksEmpty(listLines[next]))
    ++next;
  if (next != listLines.size())
    std::abort();
  return 0;
}
