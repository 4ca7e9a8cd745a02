// A list file is read in the encoding its bytes show, and read again the same after it is written
// back in that encoding; and any list is either rejected with the one message, or becomes rows
// that are exactly the columns of its lines.
#include <cstdlib>

#include "localise/normalise_line_block.h"
#include "localise/translation_table.h"
#include "text/chained_replace.h"
#include "text/file_encoding.h"

namespace {

// Byte by byte, whatever characters the bytes belong to.
std::string ReplaceBytes(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// Every lone CR or LF as a CR LF, put differently from the product: all breaks to LF, then back.
zantrel::Text WithCrLf(std::string_view list) {
  return ReplaceBytes(ReplaceBytes(ReplaceBytes(std::string(list), "\r\n", "\n"), "\r", "\n"), "\n",
                      "\r\n");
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
  // Each row names a line that holds something, after the line of the row before.
  std::size_t previous = 0;
  for (const zantrel::TranslationRow& row : *table) {
    if (row.line <= previous || row.line > listLines.size() || listLines[row.line - 1].empty())
      std::abort();
    previous = row.line;
  }
  // Rebuilding the folded list from the rows gives back every byte that was not dropped.
  const zantrel::Text folded = zantrel::ChainedReplace(
      zantrel::NormaliseLineBlock(WithCrLf(list)),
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
