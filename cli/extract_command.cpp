// zantrel extract: what "提取字符串" lists, or only what is left to translate.
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "cli/command.h"
#include "localise/extract_quoted_strings.h"
#include "localise/normalise_line_block.h"
#include "source_code/visible_strings.h"
#include "workflow/localisation.h"

namespace zantrel::cli {
namespace {

const Option kNotIn{
    .name = "--not-in",
    .value = "翻译文本",
    .help = "只列出翻译文本没有替换的字符串，即还要翻译的。",
};

const Option kWhy{
    .name = "--why",
    .help =
        "把略去的每个字符串写到标准错误，每个不同的字符串一行：\n"
        "源码:行: 代码: \"字符串\" [原因]，行和原因是它第一次出现的。包含 --visible。",
};

Outcome Extract(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace

const Command kExtract{
    .name = "extract",
    .files = {"源码"},
    .filesWanted = "extract 需要一个源码文件。",
    .options = {kNotIn, kVisible, kWhy, kOutput, kEncoding},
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

// The line of the source that the byte at `offset` is on, counting from `from`, which is on line
// `line`; CR LF, LF and CR each end a line.
std::size_t LineAt(std::string_view source, std::size_t offset, std::size_t from,
                   std::size_t line) {
  for (std::size_t k = from; k < offset; ++k) {
    if (source[k] == '\n' ||
        (source[k] == '\r' && (k + 1 >= source.size() || source[k + 1] != '\n')))
      ++line;
  }
  return line;
}

// Each string left out, once, where it first stands: SOURCE:LINE: 代码: "string" [kind].
std::string WhyLines(std::string_view typedPath, std::string_view source,
                     std::span<const SourceRange> strings,
                     const std::vector<std::optional<CodeKind>>& verdicts) {
  std::string lines;
  std::unordered_set<std::string_view> told;
  std::size_t line = 1;
  std::size_t counted = 0;
  for (std::size_t k = 0; k < strings.size(); ++k) {
    const std::string_view contents =
        source.substr(strings[k].begin + 1, strings[k].end - strings[k].begin - 2);
    if (!verdicts[k] || contents.empty() || !told.insert(contents).second)
      continue;
    line = LineAt(source, strings[k].begin, counted, line);
    counted = strings[k].begin;
    lines += std::string(typedPath) + ":" + std::to_string(line) + Say(": 代码: \"") +
             InSystemEncoding(contents) + "\" [" + std::string(CodeKindWord(*verdicts[k])) + "]\n";
  }
  return lines;
}

Outcome Extract(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const Result<DecodedFile> source = ReadSource(arguments.files[0]);
  if (!source)
    return StopFor(source.failure());
  const std::string_view text = source->text;
  const bool why = arguments.Has(kWhy);
  const bool visible = why || arguments.Has(kVisible);
  const Language language = SourceLanguage(arguments.files[0], text);
  const Result<ExtractedStrings> extracted =
      visible ? ExtractVisibleStrings(text, language) : ExtractQuotedStrings(text);
  if (!extracted)
    return StopFor(extracted.failure());
  if (why) {
    const std::vector<SourceRange> strings = QuotedStringRanges(text);
    err << WhyLines(arguments.files[0], text, strings, ClassifyStrings(text, language, strings));
  }
  const std::optional<NamedEncoding> named = ChosenEncoding(arguments);
  const FileEncoding encoding = named ? named->encoding : SystemEncodingFor(arguments);
  const std::optional<std::string_view> notIn = arguments.Value(kNotIn);
  if (!notIn)
    return Write(arguments, extracted->lines, encoding, out);

  // What is left to translate: the strings that the list's rows leave as they were.
  Result<ListFile> list = ReadList(*notIn);
  if (!list)
    return StopFor(list.failure());
  const Localisation localised = LocaliseSource(text, std::move(list->table));
  std::vector<Text> untranslated = ReportOf(localised, text).untranslated;
  if (visible) {
    const std::unordered_set<std::string_view> code = CodeStrings(text, language);
    std::erase_if(untranslated, [&code](const Text& string) { return code.contains(string); });
  }
  return Write(arguments, AsExtracted(untranslated), encoding, out);
}

}  // namespace
}  // namespace zantrel::cli
