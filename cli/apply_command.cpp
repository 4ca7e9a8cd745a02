// zantrel apply: what "汉化字符串" writes, in the source file's own form, and what an update
// changed.
#include <unordered_set>

#include "cli/command.h"
#include "source_code/visible_strings.h"
#include "text/code_page.h"
#include "workflow/localisation.h"

namespace zantrel::cli {
namespace {

const Option kReport{
    .name = "--report",
    .help =
        "在标准错误上报告检查发现的问题（与 check 相同），\n"
        "以及哪些行没有匹配任何内容、哪些字符串还没有翻译。",
};

Outcome Apply(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace

const Command kApply{
    .name = "apply",
    .files = {"源码", "翻译文本"},
    .filesWanted = "apply 需要一个源码文件和一个翻译文本文件。",
    .options = {kReport, kVisible, kOutput, kEncoding},
    .help = "把翻译文本用到源码上，得到“汉化字符串”写出的结果，按源码文件原有的编码和换行写出。",
    .execute = Apply,
};

namespace {

std::string FormatReport(const LocalisationReport& report) {
  std::string text =
      Say("翻译文本中没有匹配任何内容的行：") + std::to_string(report.unmatched.size()) + "\n";
  for (const TranslationRow& row : report.unmatched) {
    text +=
        Say("  第 ") + std::to_string(row.line) + Say(" 行：") + InSystemEncoding(row.find) + "\n";
  }
  text += Say("源码中还没有翻译的字符串：") + std::to_string(report.untranslated.size()) + "\n";
  for (const Text& string : report.untranslated)
    text += "  \"" + InSystemEncoding(string) + "\"\n";
  return text;
}

// The result goes back in the form of the source: its encoding, a UTF-8 source's mark, and
// (untouched by the rows) its line breaks, so that its diff shows the translated lines alone. A
// source that shows no encoding is written in the system's, as the window writes.
FileEncoding ResultEncoding(const Arguments& arguments, const DecodedFile& source,
                            const std::optional<NamedEncoding>& named) {
  if (!named)
    return source.encoding.value_or(SystemEncodingFor(arguments));
  if (named->encoding == FileEncoding::kUtf8 && source.encoding == FileEncoding::kUtf8WithMark)
    return FileEncoding::kUtf8WithMark;
  return named->encoding;
}

// GBK's readers show no four-byte code: names the rows whose translations bring one.
std::string BeyondGbk(std::string_view sourceFile, std::string_view source,
                      std::string_view listFile, const Localisation& localised) {
  const auto warning = [](std::string_view file, std::string_view where, std::string_view c) {
    return std::string(file) + std::string(where) + Say(": 警告: ") + Say("“") +
           InSystemEncoding(c) + Say("”在 GBK 中没有，按 GBK 读取的程序无法显示它") + "\n";
  };
  std::string warnings;
  if (const std::string_view c = FirstFourByteCharacter(source); !c.empty())
    warnings += warning(sourceFile, "", c);
  for (std::size_t k = 0; k < localised.table.size(); ++k) {
    const TranslationRow& row = localised.table[k];
    const std::string_view c = FirstFourByteCharacter(row.replacement);
    if (localised.translation.rowMatched[k] && !c.empty())
      warnings += warning(listFile, ":" + std::to_string(row.line), c);
  }
  return warnings;
}

Outcome Apply(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  Result<SourceAndList> files = ReadSourceAndList(arguments);
  if (!files)
    return StopFor(files.failure());
  const Text& source = files->source.text;
  const bool report = arguments.Has(kReport);
  const std::optional<NamedEncoding> named = ChosenEncoding(arguments);
  const Localisation localised =
      LocaliseSource(source, std::move(files->list.table), /*landings=*/report);
  if (Outcome stop = Write(arguments, localised.translation.text,
                           ResultEncoding(arguments, files->source, named), out))
    return stop;
  if (named && named->gbk)
    err << BeyondGbk(arguments.files[0], source, arguments.files[1], localised);
  if (report) {
    LocalisationReport said = ReportOf(localised, source);
    if (arguments.Has(kVisible)) {
      const std::unordered_set<std::string_view> code =
          CodeStrings(source, SourceLanguage(arguments.files[0], source));
      std::erase_if(said.untranslated,
                    [&code](const Text& string) { return code.contains(string); });
    }
    err << FindingLines(arguments.files[1],
                        CheckLocalisation(files->list.list.text, localised, source))
        << FormatReport(said);
  }
  return std::nullopt;
}

}  // namespace
}  // namespace zantrel::cli
