/*
 * Translates the source with the table, writes the result beside the program in the system's
 * encoding, then asks the shell to open it, with a message box for either failure.
 */
#include "localise/localise_source.h"

#include "localise/translation_engine.h"
#include "text/code_page.h"

namespace zantrel {

Text ResultFilePath(Desktop& desktop) {
  return ConcatText({desktop.ProgramDirectory(), Utf8ToAnsi("/替代翻译完成.txt")});
}

void LocaliseSource(Desktop& desktop, std::string_view source, const TranslationTable& table) {
  const Text result = TranslateSource(source, table);
  const Text path = ResultFilePath(desktop);
  if (!desktop.WriteTextFile(path, result, desktop.SystemEncoding())) {
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("无法写入结果文件："), path}), kStyleStop,
                        std::nullopt);
    return;
  }
  // Without a program to open it, the user would not know where the result went.
  if (desktop.OpenWithShell(kShellOpen, path, std::nullopt, std::nullopt, kShowNormal) == 0)
    desktop.ShowMessage(ConcatText({Utf8ToAnsi("已写入结果文件，但无法打开："), path}), kStyleOk,
                        std::nullopt);
}

}  // namespace zantrel
