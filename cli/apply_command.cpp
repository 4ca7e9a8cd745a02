// zantrel apply SOURCE LIST [--report]: what "汉化字符串" writes, and what an update changed.
#include "cli/command.h"
#include "files/system.h"
#include "text/code_page.h"
#include "workflow/localisation.h"

namespace zantrel::cli {
namespace {

std::string FormatReport(const LocalisationReport& report) {
  const FileEncoding terminal = SystemFileEncoding();
  std::string text =
      Say("翻译文本中没有匹配任何内容的行：") + std::to_string(report.unmatched.size()) + "\n";
  for (const TranslationRow& row : report.unmatched) {
    text += Say("  第 ") + std::to_string(row.line) + Say(" 行：") +
            EncodeTextFile(row.find, terminal) + "\n";
  }
  text += Say("源码中还没有翻译的字符串：") + std::to_string(report.untranslated.size()) + "\n";
  for (const Text& string : report.untranslated)
    text += "  \"" + EncodeTextFile(string, terminal) + "\"\n";
  return text;
}

}  // namespace

Outcome RunApply(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const Result<DecodedFile> source = ReadSource(arguments.files[0]);
  if (!source)
    return StopFor(source.failure());
  Result<ListFile> list = ReadList(arguments.files[1]);
  if (!list)
    return StopFor(list.failure());
  const Localisation localised = LocaliseSource(source->text, std::move(list->table));
  if (Outcome stop = Write(arguments, localised.translation.text, out))
    return stop;
  if (arguments.report)
    err << FormatReport(ReportOf(localised, source->text));
  return std::nullopt;
}

}  // namespace zantrel::cli
