// The "汉化字符串" command: applies the translation table to the source and writes the result file.
#pragma once

#include <string_view>

#include "desktop/desktop.h"
#include "localise/translation_table.h"

namespace zantrel {

// Applies the table, writes "替代翻译完成.txt" in the program's folder in the system's encoding
// and asks the shell to open it. A result that cannot be written is reported and not opened, so an
// earlier result is never shown as this one; one that is written but cannot be opened is reported
// with its path, so the user can find it.
void LocaliseSource(Desktop& desktop, std::string_view source, const TranslationTable& table);

// The result file's path: the program's folder, '/', and the name in the ANSI code page.
[[nodiscard]] Text ResultFilePath(Desktop& desktop);

}  // namespace zantrel
