/*
 * Connects a Desktop to the text operations: it reads the files the user picks, puts their text
 * into boxes, copies box text to the clipboard and writes the translation list back out.
 * ReadTextFile does the reading and decoding for both the list import and the source load. On a
 * read or decode failure it shows a stop-styled message naming the path and returns nothing, so
 * its callers return without touching any box. The listEncoding passed in by the caller carries
 * state from import to export: only an import whose file tells its encoding sets it, and export
 * uses the system encoding while it is still unset.
 */
#include "localise/commands.h"

#include "localise/extract_quoted_strings.h"
#include "localise/localise_source.h"
#include "localise/translation_table.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// The text of a file the user chose, or nothing once the user has been told why not.
std::optional<DecodedFile> ReadTextFile(Desktop& desktop, std::string_view path) {
  // A file that cannot be read gives nothing here, and the message that follows names the path the
  // user chose.
  const std::optional<Bytes> bytes = desktop.ReadFileBytes(path);
  if (!bytes) {
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("无法读取文件："), path}), kStyleStop, std::nullopt);
    return std::nullopt;
  }
  // Decoding can fail even after a good read, as the message says; the caller gets that nothing
  // back unchanged.
  std::optional<DecodedFile> text = DecodeTextFile(*bytes);
  if (!text)
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("文件不是完整的 UTF-16 文本，未导入："), path}),
                        kStyleStop, std::nullopt);
  return text;
}

}  // namespace

void ExtractStringsCommand(Desktop& desktop) {
  ExtractQuotedStrings(desktop, desktop.GetBoxText(Box::编辑框1));
}

void CopyAllCommand(Desktop& desktop, Box box) {
  desktop.CopyToClipboard(desktop.GetBoxText(box));
}

// A cancelled dialog ends the command with the box and listEncoding as they were.
void ImportTranslationList(Desktop& desktop, std::optional<FileEncoding>& listEncoding) {
  if (desktop.ChooseFile(DialogKind::Open))
    ImportTranslationListFile(desktop, desktop.DialogFileName(), listEncoding);
}

// Takes the encoding by value because export only reads it; the list box text is written as is,
// with no parsing.
void ExportTranslationList(Desktop& desktop, std::optional<FileEncoding> listEncoding) {
  if (!desktop.ChooseFile(DialogKind::Save))
    return;
  const Text path = desktop.DialogFileName();
  // A failed write is only reported: the box keeps its text, so the user can try another path.
  if (!desktop.WriteTextFile(path, desktop.GetBoxText(Box::编辑框3),
                             listEncoding.value_or(desktop.SystemEncoding())))
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("无法写入文件："), path}), kStyleStop, std::nullopt);
}

void LocaliseStringsCommand(Desktop& desktop) {
  const Text& source = desktop.GetBoxText(Box::编辑框1);
  const std::optional<TranslationTable> table =
      ParseTranslationList(desktop, desktop.GetBoxText(Box::编辑框3));
  // Without a parsed table the source box is never localised.
  if (!table)
    return;
  LocaliseSource(desktop, source, *table);
}

void ImportTranslationListFile(Desktop& desktop, std::string_view path,
                               std::optional<FileEncoding>& listEncoding) {
  const std::optional<DecodedFile> list = ReadTextFile(desktop, path);
  if (!list)
    return;
  desktop.SetBoxText(Box::编辑框3, list->text);
  // A decoded file that tells no encoding (an ASCII list, per the tests) keeps the earlier choice,
  // so a later export still uses the encoding of the last list that told one.
  if (list->encoding)
    listEncoding = list->encoding;
}

void LoadSourceFile(Desktop& desktop, std::string_view path) {
  // The decoded text goes through WithPastedLineBreaks so a dropped file reads like a paste: LF
  // alone becomes CR LF, while CR LF and a lone CR stay.
  if (std::optional<DecodedFile> source = ReadTextFile(desktop, path))
    desktop.SetBoxText(Box::编辑框1, WithPastedLineBreaks(std::move(source->text)));
}

}  // namespace zantrel
