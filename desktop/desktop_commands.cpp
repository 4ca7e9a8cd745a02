/*
 * Runs the copy-all, import and export buttons through the Desktop interface alone, reporting each
 * failure as a stop-style message with the default caption. Import and export share the caller's
 * `listEncoding`: import sets it, export reads it.
 */
#include "desktop/desktop_commands.h"

#include "text/code_page.h"

namespace zantrel {

void CopyAllCommand(Desktop& desktop, Box box) {
  desktop.CopyToClipboard(desktop.GetBoxText(box));
}

void ImportTranslationList(Desktop& desktop, std::optional<FileEncoding>& listEncoding) {
  if (!desktop.ChooseFile(DialogKind::Open))
    return;
  const Text path = desktop.DialogFileName();
  const std::optional<Bytes> bytes = desktop.ReadFileBytes(path);
  if (!bytes) {
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("无法读取文件："), path}), kStyleStop, std::nullopt);
    return;
  }
  const std::optional<DecodedFile> list = DecodeTextFile(*bytes);
  if (!list) {
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("文件不是完整的 UTF-16 文本，未导入："), path}),
                        kStyleStop, std::nullopt);
    return;
  }
  desktop.SetBoxText(Box::编辑框3, list->text);
  // A file that names no encoding leaves the one from an earlier import in place.
  if (list->encoding)
    listEncoding = list->encoding;
}

void ExportTranslationList(Desktop& desktop, std::optional<FileEncoding> listEncoding) {
  if (!desktop.ChooseFile(DialogKind::Save))
    return;
  const Text path = desktop.DialogFileName();
  // With no import that named an encoding, the system's encoding is asked for at each export.
  const Bytes bytes = EncodeTextFile(desktop.GetBoxText(Box::编辑框3),
                                     listEncoding.value_or(desktop.SystemEncoding()));
  if (!desktop.WriteFileBytes(path, bytes))
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("无法写入文件："), path}), kStyleStop, std::nullopt);
}

}  // namespace zantrel
