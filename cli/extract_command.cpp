// zantrel extract: what "提取字符串" lists, or only what is left to translate.
#include "cli/command.h"
#include "localise/extract_quoted_strings.h"
#include "localise/normalise_line_block.h"
#include "workflow/localisation.h"

namespace zantrel::cli {
namespace {

const Option kNotIn{
    .name = "--not-in",
    .value = "翻译文本",
    .help = "只列出翻译文本没有替换的字符串，即还要翻译的。",
};

Outcome Extract(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace

const Command kExtract{
    .name = "extract",
    .files = {"源码"},
    .filesWanted = "extract 需要一个源码文件。",
    .options = {kNotIn, kOutput, kEncoding},
    .help = "列出源码中每对双引号之间的字符串，每行一个，与“提取字符串”列出的相同。",
    .execute = Extract,
};

namespace {

// The lines "提取字符串" would show for these strings.
Text AsExtracted(const std::vector<Text>& strings) {
  Text joined;
  for (const Text& string : strings)
    joined += string + "\r\n";
  return NormaliseLineBlock(joined);
}

Outcome Extract(const Arguments& arguments, std::ostream& out, std::ostream& /*err*/) {
  const Result<DecodedFile> source = ReadSource(arguments.files[0]);
  if (!source)
    return StopFor(source.failure());
  const Result<ExtractedStrings> extracted = ExtractQuotedStrings(source->text);
  if (!extracted)
    return StopFor(extracted.failure());
  const std::optional<NamedEncoding> named = ChosenEncoding(arguments);
  const FileEncoding encoding = named ? named->encoding : SystemEncodingFor(arguments);
  const std::optional<std::string_view> notIn = arguments.Value(kNotIn);
  if (!notIn)
    return Write(arguments, extracted->lines, encoding, out);

  // What is left to translate: the strings that the list's rows leave as they were.
  Result<ListFile> list = ReadList(*notIn);
  if (!list)
    return StopFor(list.failure());
  const Localisation localised = LocaliseSource(source->text, std::move(list->table));
  return Write(arguments, AsExtracted(ReportOf(localised, source->text).untranslated), encoding,
               out);
}

}  // namespace
}  // namespace zantrel::cli
