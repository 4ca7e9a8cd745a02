// zantrel update: the list carried over to the mod's new version, the stale rows out, the edited
// strings proposed apart.
#include "cli/command.h"

#include "cli/command_line.h"
#include "files/path_bytes.h"
#include "files/system.h"
#include "proposals/word_diff.h"
#include "source_code/visible_strings.h"
#include "workflow/list_update.h"

namespace zantrel::cli {
namespace {

const Option kOld{
    .name = "--old",
    .value = "旧源码",
    .help = "旧版本的源码：旧版本已有的字符串不会被当作修改过的字符串。",
};

const Option kSuggest{
    .name = "--suggest",
    .value = "文件",
    .help =
        "把过时的行对应的修改后的新字符串写成“新字符串”---“旧译文”，供审阅；\n"
        "不会写进新翻译文本。",
};

const Option kPo{
    .name = "--po",
    .value = "PO文件",
    .help =
        "把更新的结果写成一个 PO 文件：保留的行；还要翻译的新字符串，\n"
        "有建议的标为模糊（fuzzy），注明旧字符串（#| msgid）并带上旧译文；\n"
        "最后是没有建议的过时行，标为废弃（#~）。只给出 --po 时只写这个文件。",
};

Outcome Update(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace

const Command kUpdate{
    .name = "update",
    .files = {"新源码", "翻译文本"},
    .filesWanted = "update 需要新版本的源码文件和一个翻译文本文件。",
    .options = {kOld, WithValueCalled(kOutput, "新翻译文本"), kSuggest, kVisible, kPo},
    .help =
        "模组更新后沿用翻译文本：去掉在新源码中不再替换任何内容的行（过时的行），其余字节不变。\n"
        "在标准错误上报告保留、过时和有建议的行，以及还要翻译的新字符串。",
    .execute = Update,
};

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

Outcome Update(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const Result<SourceAndList> files = ReadSourceAndList(arguments);
  if (!files)
    return StopFor(files.failure());
  std::optional<DecodedFile> old;
  if (const std::optional<std::string_view> oldFile = arguments.Value(kOld)) {
    Result<DecodedFile> read = ReadSource(*oldFile);
    if (!read)
      return StopFor(read.failure());
    old = std::move(*read);
  }
  const std::optional<Language> visibleIn =
      arguments.Has(kVisible)
          ? std::optional(SourceLanguage(arguments.files[0], files->source.text))
          : std::nullopt;
  const ListUpdate update =
      UpdateList(files->source.text, files->list,
                 old ? std::optional<std::string_view>(old->text) : std::nullopt,
                 SystemFileEncoding(), visibleIn);
  // The proposals first: the new list, often written over the list itself, drops the stale rows'
  // translations, which then live on in the proposals alone.
  if (const std::optional<std::string_view> suggest = arguments.Value(kSuggest)) {
    if (Outcome stop = WriteBytes(*suggest, update.suggestions))
      return stop;
  }
  if (const std::optional<std::string_view> po = arguments.Value(kPo)) {
    const PoSourceName name = PoSourceNamed(arguments.files[0]);
    // The PO offers what the count counts: with --visible, no code string left to translate.
    const Result<ListAsPo> entries =
        UpdateAsPo(update, {files->source.text, name.name, name.date,
                            visibleIn ? CodeStrings(files->source.text, *visibleIn)
                                      : std::unordered_set<std::string_view>()});
    if (!entries)
      return NoPoFor(arguments.files[1], entries.failure());
    if (Outcome stop = WriteBytes(*po, entries->file))
      return stop;
  }
  if (const std::optional<std::string_view> output = arguments.Value(kOutput)) {
    if (Outcome stop = WriteBytes(*output, update.list))
      return stop;
  } else if (!arguments.Has(kPo) &&  // else the PO file stands for the new list
             (!out.write(update.list.data(), static_cast<std::streamsize>(update.list.size())) ||
              !out.flush())) {
    return Stop{kExitTrouble, Say("无法写入标准输出。\n")};
  }
  err << FormatUpdate(update, old.has_value());
  return std::nullopt;
}

}  // namespace
}  // namespace zantrel::cli
