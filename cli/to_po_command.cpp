// zantrel to-po: the list as a file of the translators' editors, with what is left to translate.
#include "cli/command.h"

#include "cli/command_line.h"
#include "files/path_bytes.h"
#include "po/list_as_po.h"

namespace zantrel::cli {
namespace {

// Declared before kToPo so that the command table can point at it.
Outcome ToPo(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace

const Command kToPo{
    .name = "to-po",
    .files = {"源码", "翻译文本"},
    .filesWanted = "to-po 需要一个源码文件，和可以不给的翻译文本文件。",
    .optionalFiles = 1,
    .options = {WithValueCalled(kOutput, "PO文件")},
    .help =
        "把翻译文本写成 PO 文件（UTF-8），供 Poedit 等翻译编辑器使用：每个“原文”---“译文”行\n"
        "一个条目，注明它替换的源码行；然后是还要翻译的字符串，译文为空。条目放不下的行\n"
        "（空行、格式不同的行）和文本的编码、换行保存在注释中，from-po 会原样还原。\n"
        "不给翻译文本时写出模板（POT）：源码中的每个字符串一次。",
    .execute = ToPo,
};

namespace {

// Reads the source and then the list, stopping at the first failure; the notes on carried lines go
// to err only after the PO was written.
Outcome ToPo(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const std::string_view sourcePath = arguments.files[0];
  const Result<DecodedFile> source = ReadSource(sourcePath);
  if (!source)
    return StopFor(source.failure());
  std::optional<ListFile> list;
  if (arguments.files.size() > 1) {
    Result<ListFile> read = ReadList(arguments.files[1]);
    if (!read)
      return StopFor(read.failure());
    list = std::move(*read);
  }
  const PoSourceName name = PoSourceNamed(sourcePath);
  const Result<ListAsPo> po = ListToPo(
      {source->text, name.name, name.date},
      list ? std::optional<PoList>(PoList{list->list.text, list->list.encoding, list->table})
           : std::nullopt);
  // Empty when no list was given; it names the file in the failure and in each note.
  const std::string listName = list ? std::string(arguments.files[1]) : std::string();
  if (!po)
    return NoPoFor(listName, po.failure());
  const std::string bytes = po->file;
  // With -o the PO goes to that file; otherwise it goes to standard output, and a failed write or
  // flush stops with kExitTrouble.
  if (const std::optional<std::string_view> output = arguments.Value(kOutput)) {
    if (std::optional<Failure> failure = WriteBytesFile(PathFromFileSystem(*output), bytes))
      return StopFor(*failure);
  } else if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
    return Stop{kExitTrouble, Say("无法写入标准输出。\n")};
  }
  // One note for each carried list line, as the list's path, a colon and the line number, then the
  // note itself.
  for (const std::size_t line : po->carried) {
    err << listName << ":" << line
        << Say(": 注意: 这一行不是“原文”---“译文”的条目，保存在 PO 文件的注释中，"
               "在编辑器里不能编辑\n");
  }
  return std::nullopt;
}

}  // namespace
}  // namespace zantrel::cli
