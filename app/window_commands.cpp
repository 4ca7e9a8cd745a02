#include "app/window_commands.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "localise/extract_quoted_strings.h"
#include "po/list_as_po.h"
#include "source_code/source_language.h"
#include "source_code/visible_strings.h"
#include "text/code_page.h"
#include "workflow/failure_message.h"
#include "workflow/localisation.h"
#include "workflow/user_files.h"

namespace zantrel {
namespace {

// The style of the message box that tells of the failure: a rejected list is the user's to mend
// and gets no stop sign.
void Show(Desktop& desktop, const Failure& failure) {
  desktop.ShowMessage(FailureMessage(failure),
                      failure.problem == Problem::kListRejected ? kStyleOk : kStyleStop,
                      std::nullopt);
}

// Up to ten of the findings that break the code, one a line as "第 N 行：..." and how many more
// there are; nothing when there is none.
std::optional<Text> WarningsMessage(const std::vector<Finding>& findings) {
  constexpr std::size_t kListed = 10;
  Text message;
  std::size_t count = 0;
  for (const Finding& finding : findings) {
    if (!BreaksTheCode(finding.kind))
      continue;
    if (++count <= kListed) {
      if (!message.empty())
        message += "\r\n";
      message += ConcatText(
          {Utf8ToAnsi("第 " + std::to_string(finding.line) + " 行："), finding.explanation});
    }
  }
  if (count == 0)
    return std::nullopt;
  if (count > kListed)
    message += Utf8ToAnsi("\r\n另有 " + std::to_string(count - kListed) + " 条警告未列出。");
  return message;
}

// A file of the translators' editors is known by what it holds: a msgid line before any row (a
// line with "---" that is no comment), whatever its name.
bool HoldsPo(std::string_view text) {
  for (std::string_view line : ListLines(text)) {
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
    if (line.starts_with("msgid"))
      return true;
    if (!line.starts_with('#') && line.find("---") != std::string_view::npos)
      return false;
  }
  return false;
}

// The rows from-po would give of the PO file, into the translation box; the entries left out are
// counted, and the command line named as the way to list them.
bool ImportPo(Desktop& desktop, std::string_view path, std::optional<FileEncoding>& listEncoding) {
  const Result<Bytes> bytes = ReadBytesFile(path);
  if (!bytes) {
    Show(desktop, bytes.failure());
    return false;
  }
  const auto read = ReadPo(*bytes);
  if (const PoError* error = std::get_if<PoError>(&read)) {
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("PO 文件第 " + std::to_string(error->line) +
                                               " 行：" + error->message + "，未导入："),
                                    path}),
                        kStyleStop, std::nullopt);
    return false;
  }
  const PoAsList list = PoToList(std::get<std::vector<PoEntry>>(read), /*fuzzy=*/false);
  desktop.SetBoxText(Box::编辑框3, list.list);
  if (list.encoding)
    listEncoding = list.encoding;
  const auto left = std::count_if(list.notes.begin(), list.notes.end(), [](const PoNote& note) {
    return note.kind != PoNoteKind::kQuote;
  });
  if (left > 0) {
    desktop.ShowMessage(
        Utf8ToAnsi("PO 文件中有 " + std::to_string(left) +
                   " 个条目没有导入：模糊（fuzzy）条目，或翻译文本的一行放不下的条目。\r\n"
                   "在终端运行 zantrel from-po 加上这个文件名，可以列出它们所在的行。"),
        kStyleOk, std::nullopt);
  }
  return true;
}

// The translation box as to-po writes it, the source box's lines as its references ("source:N").
bool ExportPo(Desktop& desktop, std::string_view path, std::optional<FileEncoding> listEncoding) {
  const Text& list = desktop.GetBoxText(Box::编辑框3);
  const Result<TranslationTable> table = ParseTranslationList(list);
  if (!table) {
    Show(desktop, table.failure());
    return false;
  }
  // The boxes have no file, and so no time of their own: the same boxes give the same file.
  const Result<ListAsPo> po = ListToPo({desktop.GetBoxText(Box::编辑框1), "source", PoDate(0)},
                                       PoList{list, listEncoding, *table});
  if (!po) {
    desktop.ShowMessage(Utf8ToAnsi("翻译文本第 " + std::to_string(po.failure().line) +
                                   " 行有不是字符的字节，PO 文件（UTF-8）写不下。"),
                        kStyleOk, std::nullopt);
    return false;
  }
  if (const std::optional<Failure> failure = WriteBytesFile(path, po->file)) {
    Show(desktop, *failure);
    return false;
  }
  return true;
}

bool NamesPo(std::string_view path) {
  return path.size() >= 3 && CaseFolded(path.substr(path.size() - 3)) == ".po";
}

}  // namespace

void ExtractStringsCommand(Desktop& desktop) {
  const Result<ExtractedStrings> extracted = ExtractQuotedStrings(desktop.GetBoxText(Box::编辑框1));
  if (!extracted)
    return Show(desktop, extracted.failure());
  desktop.SetBoxText(Box::编辑框2, extracted->lines);
}

void KeepVisibleStringsCommand(Desktop& desktop) {
  const Text& source = desktop.GetBoxText(Box::编辑框1);
  const std::unordered_set<std::string_view> code = CodeStrings(source, LanguageOfText(source));
  const std::string_view lines = desktop.GetBoxText(Box::编辑框2);
  Text kept;
  std::size_t removed = 0;
  for (std::size_t begin = 0; begin < lines.size();) {
    std::size_t end = lines.find_first_of("\r\n", begin);
    std::size_t next = end;
    if (end == std::string_view::npos)
      end = next = lines.size();
    else
      next += lines.compare(end, 2, "\r\n") == 0 ? 2u : 1u;
    if (code.contains(lines.substr(begin, end - begin)))
      ++removed;
    else
      kept += lines.substr(begin, next - begin);
    begin = next;
  }
  if (removed > 0)
    desktop.ReplaceBoxTextUndoably(Box::编辑框2, kept);
  desktop.ShowMessage(ConcatText({Utf8ToAnsi("已去掉 "), std::to_string(removed),
                                  Utf8ToAnsi(" 行代码字符串，可用 Ctrl+Z 撤销。")}),
                      0, std::nullopt);
}

void CopyAllCommand(Desktop& desktop, Box box) {
  desktop.CopyToClipboard(desktop.GetBoxText(box));
}

bool ImportTranslationList(Desktop& desktop, std::optional<FileEncoding>& listEncoding) {
  return desktop.ChooseFile(DialogKind::Open) &&
         ImportTranslationListFile(desktop, desktop.DialogFileName(), listEncoding);
}

bool ExportTranslationList(Desktop& desktop, std::optional<FileEncoding> listEncoding) {
  if (!desktop.ChooseFile(DialogKind::Save))
    return false;
  const Text path = desktop.DialogFileName();
  if (NamesPo(path))
    return ExportPo(desktop, path, listEncoding);
  if (const std::optional<Failure> failure =
          WriteTextFile(path, desktop.GetBoxText(Box::编辑框3),
                        listEncoding.value_or(desktop.SystemEncoding()))) {
    Show(desktop, *failure);
    return false;
  }
  return true;
}

void LocaliseStringsCommand(Desktop& desktop) {
  const Text& source = desktop.GetBoxText(Box::编辑框1);
  const Text& list = desktop.GetBoxText(Box::编辑框3);
  const Result<Localisation> localised = LocaliseSource(source, list, /*landings=*/true);
  if (!localised)
    return Show(desktop, localised.failure());
  const Text folder = desktop.ProgramDirectory();
  if (const std::optional<Failure> failure =
          WriteResultFile(folder, localised->translation.text, desktop.SystemEncoding()))
    return Show(desktop, *failure);
  // Without a program to open it, the user would not know where the result went.
  const Text path = ResultFilePath(folder);
  desktop.OpenWithShell(
      kShellOpen, path, std::nullopt, std::nullopt, kShowNormal, [&desktop, path] {
        desktop.ShowMessage(ConcatText({Utf8ToAnsi("已写入结果文件，但无法打开："), path}),
                            kStyleOk, std::nullopt);
      });
  // Before the mod is built, the rows that would break its code.
  const std::vector<Finding> findings = CheckLocalisation(list, *localised, source);
  if (const std::optional<Text> warnings = WarningsMessage(findings))
    desktop.ShowMessage(*warnings, kStyleWarning, std::nullopt);
}

bool ImportTranslationListFile(Desktop& desktop, std::string_view path,
                               std::optional<FileEncoding>& listEncoding) {
  const Result<DecodedFile> list = ReadTextFile(path);
  if (!list) {
    Show(desktop, list.failure());
    return false;
  }
  if (HoldsPo(list->text))
    return ImportPo(desktop, path, listEncoding);
  desktop.SetBoxText(Box::编辑框3, list->text);
  if (list->encoding)
    listEncoding = list->encoding;
  if (list->cut)
    desktop.ShowMessage(CutAtZeroMessage(*list->cut, path), kStyleStop, std::nullopt);
  return true;
}

void LoadSourceFile(Desktop& desktop, std::string_view path) {
  const Result<DecodedFile> source = ReadSourceFile(path);
  if (!source)
    return Show(desktop, source.failure());
  desktop.SetBoxText(Box::编辑框1, source->text);
  if (source->cut)
    desktop.ShowMessage(CutAtZeroMessage(*source->cut, path), kStyleStop, std::nullopt);
}

ListMark MarkList(Desktop& desktop) {
  const std::string_view list = desktop.GetBoxText(Box::编辑框3);
  return {list.size(), std::hash<std::string_view>()(list)};
}

// The other boxes come from a file or another program, or are made again by one click.
bool MayCloseWindow(Desktop& desktop, ListMark saved) {
  return MarkList(desktop) == saved ||
         desktop.ShowMessage(Utf8ToAnsi("翻译文本尚未导出，确定要关闭吗？"),
                             kStyleYesNo | kStyleSecondButtonDefault, std::nullopt) == Answer::Yes;
}

}  // namespace zantrel
