// zantrel from-po: the list back from a file of the translators' editors.
#include "cli/command.h"

#include <algorithm>

#include "cli/command_line.h"
#include "files/path_bytes.h"
#include "files/system.h"
#include "po/list_as_po.h"
#include "text/code_page.h"

namespace zantrel::cli {
namespace {

// Passed to PoToList as its second argument; the notes on fuzzy entries never change the exit
// status on their own.
const Option kFuzzy{
    .name = "--fuzzy",
    .help = "模糊（fuzzy）条目也写成行；不给出时跳过它们，并在标准错误上列出。",
};

Outcome FromPo(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace

const Command kFromPo{
    .name = "from-po",
    .files = {"PO文件"},
    .filesWanted = "from-po 需要一个 PO 文件。",
    .options = {kFuzzy, kEncoding, WithValueCalled(kOutput, "翻译文本")},
    .help =
        "把 PO 文件中有译文的条目写回“原文”---“译文”行，按文件中的顺序。to-po 写出的文件\n"
        "还原成原来的翻译文本（编码、换行、空行和其他行都不变）；其他来源的文件写成\n"
        "CR LF 换行、系统编码、末尾没有换行的文本。译文中有双引号、或条目放不下一行时，\n"
        "在标准错误上指出它的行，退出状态为 3。",
    .execute = FromPo,
};

namespace {

std::string NoteLine(std::string_view file, const PoNote& note) {
  const bool warning = note.kind != PoNoteKind::kFuzzy;
  const std::string_view kind = note.kind == PoNoteKind::kFuzzy   ? "fuzzy"
                                : note.kind == PoNoteKind::kQuote ? "quote"
                                                                  : "po-entry";
  return std::string(file) + ":" + std::to_string(note.line) +
         Say(warning ? ": 警告: " : ": 注意: ") + Say(note.text) + " [" + std::string(kind) + "]\n";
}

// GBK's readers show no four-byte code: names the translations that bring one, as apply does.
std::string BeyondGbk(std::string_view file, const std::vector<PoEntry>& entries) {
  std::string warnings;
  for (const PoEntry& entry : entries) {
    // Obsolete entries, the header and entries without a translation are skipped; of the rest,
    // only the first translation is checked.
    if (entry.obsolete || entry.Header() || entry.translations.empty())
      continue;
    const Text translation = Utf8ToAnsi(entry.translations.front());
    if (const std::string_view c = FirstFourByteCharacter(translation); !c.empty()) {
      warnings += std::string(file) + ":" + std::to_string(entry.line) + Say(": 警告: “") +
                  InSystemEncoding(c) + Say("”在 GBK 中没有，按 GBK 读取的程序无法显示它") + "\n";
    }
  }
  return warnings;
}

Outcome FromPo(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const std::string_view file = arguments.files[0];
  const Result<Bytes> bytes = ReadBytesFile(PathFromFileSystem(file));
  if (!bytes)
    return StopFor(bytes.failure());
  // ReadPo yields either a PoError or the entries, and an error stops at once with kExitMessage,
  // naming the file and the error's line.
  const auto read = ReadPo(*bytes);
  if (const PoError* error = std::get_if<PoError>(&read)) {
    return Stop{kExitMessage, std::string(file) + ":" + std::to_string(error->line) +
                                  Say(": 错误: ") + Say(error->message) + "\n"};
  }
  const std::vector<PoEntry>& entries = std::get<std::vector<PoEntry>>(read);
  const PoAsList list = PoToList(entries, arguments.Has(kFuzzy));
  // An encoding named on the command line wins over the one the list records, which in turn wins
  // over the system's.
  FileEncoding encoding = list.encoding.value_or(SystemFileEncoding());
  const std::optional<NamedEncoding> named = ChosenEncoding(arguments);
  if (named)
    encoding = named->encoding;
  // The list is written before any note, so a failed write stops without reporting the notes.
  if (Outcome stop = Write(arguments, list.list, encoding, out))
    return stop;
  for (const PoNote& note : list.notes)
    err << NoteLine(file, note);
  if (named && named->gbk)
    err << BeyondGbk(file, entries);
  // Any note that is not fuzzy gives kExitBreaks with an empty message, after the list and the
  // notes are already out.
  if (std::any_of(list.notes.begin(), list.notes.end(),
                  [](const PoNote& note) { return note.kind != PoNoteKind::kFuzzy; }))
    return Stop{kExitBreaks, ""};
  return std::nullopt;
}

}  // namespace
}  // namespace zantrel::cli
