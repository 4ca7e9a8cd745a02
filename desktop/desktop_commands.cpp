#include "desktop/desktop_commands.h"

#include "text/code_page.h"

namespace zantrel {

void CopyAllCommand(Desktop& desktop, Box box) {
  desktop.CopyToClipboard(desktop.GetBoxText(box));
}

void ImportTranslationList(Desktop& desktop) {
  if (!desktop.ChooseFile(DialogKind::Open))
    return;
  const Text path = desktop.DialogFileName();
  const std::optional<Bytes> bytes = desktop.ReadFileBytes(path);
  if (!bytes) {
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("无法读取文件："), path}), kStyleStop, std::nullopt);
    return;
  }
  desktop.SetBoxText(Box::编辑框3, BytesToText(*bytes));
}

void ExportTranslationList(Desktop& desktop) {
  if (!desktop.ChooseFile(DialogKind::Save))
    return;
  const Text path = desktop.DialogFileName();
  if (!desktop.WriteFileBytes(path, TextToBytes(desktop.GetBoxText(Box::编辑框3))))
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("无法写入文件："), path}), kStyleStop, std::nullopt);
}

}  // namespace zantrel
