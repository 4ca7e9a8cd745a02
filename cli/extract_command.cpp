// zantrel extract SOURCE [--not-in LIST]: what "提取字符串" lists, or only what is left to
// translate.
#include "cli/command.h"
#include "files/system.h"
#include "localise/extract_quoted_strings.h"
#include "localise/normalise_line_block.h"
#include "workflow/localisation.h"

namespace zantrel::cli {
namespace {

// The lines "提取字符串" would show for these strings.
Text AsExtracted(const std::vector<Text>& strings) {
  Text joined;
  for (const Text& string : strings)
    joined += string + "\r\n";
  return NormaliseLineBlock(joined);
}

}  // namespace

Outcome RunExtract(const Arguments& arguments, std::ostream& out, std::ostream& /*err*/) {
  const Result<DecodedFile> source = ReadSource(arguments.files[0]);
  if (!source)
    return StopFor(source.failure());
  const Result<ExtractedStrings> extracted = ExtractQuotedStrings(source->text);
  if (!extracted)
    return StopFor(extracted.failure());
  const FileEncoding encoding =
      arguments.encoding ? arguments.encoding->encoding : SystemFileEncoding();
  if (!arguments.notIn)
    return Write(arguments, extracted->lines, encoding, out);

  // What is left to translate: the strings that the list's rows leave as they were.
  Result<ListFile> list = ReadList(*arguments.notIn);
  if (!list)
    return StopFor(list.failure());
  const Localisation localised = LocaliseSource(source->text, std::move(list->table));
  return Write(arguments, AsExtracted(ReportOf(localised, source->text).untranslated), encoding,
               out);
}

}  // namespace zantrel::cli
