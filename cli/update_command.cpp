// zantrel update NEW_SOURCE LIST [--old OLD_SOURCE] [-o NEW_LIST] [--suggest FILE]: the list
// carried over to the mod's new version, the stale rows out, the edited strings proposed apart.
#include "cli/command.h"

#include "cli/command_line.h"
#include "files/path_bytes.h"
#include "files/system.h"
#include "proposals/word_diff.h"
#include "workflow/list_update.h"

namespace zantrel::cli {
namespace {

// Without the old source, every string left to translate may be new.
std::string FormatUpdate(const ListUpdate& update, bool sinceOld) {
  const auto count = [](std::string_view what, std::size_t n) {
    return Say(what) + std::to_string(n) + "\n";
  };
  std::string report =
      count("保留的行：", update.kept) + count("其中原样保留的行：", update.keptAsTheyAre) +
      count("过时的行：", update.stale.size()) + count("有建议的过时行：", update.proposed) +
      count(sinceOld ? "还要翻译的新字符串：" : "还要翻译的字符串：", update.newStrings);
  for (const StaleRow& stale : update.stale) {
    report += Say("  第 ") + std::to_string(stale.line) + Say(" 行：");
    if (stale.proposal)
      report += InSystemEncoding(WordDiff(stale.original, *stale.proposal));
    else
      report += "\"" + InSystemEncoding(stale.original) + "\"" + Say("：无相近字符串");
    report += "\n";
  }
  return report;
}

Outcome WriteBytes(std::string_view typedPath, std::string_view bytes) {
  if (std::optional<Failure> failure = WriteBytesFile(PathFromFileSystem(typedPath), bytes))
    return StopFor(*failure);
  return std::nullopt;
}

}  // namespace

Outcome RunUpdate(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const Result<SourceAndList> files = ReadSourceAndList(arguments);
  if (!files)
    return StopFor(files.failure());
  std::optional<DecodedFile> old;
  if (arguments.old) {
    Result<DecodedFile> read = ReadSource(*arguments.old);
    if (!read)
      return StopFor(read.failure());
    old = std::move(*read);
  }
  const ListUpdate update = UpdateList(
      files->source.text, files->list,
      old ? std::optional<std::string_view>(old->text) : std::nullopt, SystemFileEncoding());
  // The proposals first: the new list, often written over the list itself, drops the stale rows'
  // translations, which then live on in the proposals alone.
  if (arguments.suggest) {
    if (Outcome stop = WriteBytes(*arguments.suggest, update.suggestions))
      return stop;
  }
  if (arguments.output) {
    if (Outcome stop = WriteBytes(*arguments.output, update.list))
      return stop;
  } else if (!out.write(update.list.data(), static_cast<std::streamsize>(update.list.size())) ||
             !out.flush()) {
    return Stop{kExitTrouble, Say("无法写入标准输出。\n")};
  }
  err << FormatUpdate(update, arguments.old.has_value());
  return std::nullopt;
}

}  // namespace zantrel::cli
