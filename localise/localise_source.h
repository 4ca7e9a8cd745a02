// The "汉化字符串" command: applies the translation table to the source and writes the result file.
#pragma once

#include <string_view>

#include "desktop/desktop.h"
#include "localise/translation_table.h"

namespace zantrel {

// Each row, in order, replaces the first occurrence of its find left in the text as the rows
// before it left it (letters A-Z compared without regard to case); then the closing fix-up turns
// every ."）)] into .).")]. The rows are never applied twice and never all at once.
[[nodiscard]] Text ApplyTranslationTable(std::string_view source, const TranslationTable& table);

// Applies the table, writes "替代翻译完成.txt" in the program's folder in the system's encoding
// and asks the shell to open it. A result that cannot be written is reported and not opened, so an
// earlier result is never shown as this one; one that is written but cannot be opened is reported
// with its path, so the user can find it.
void LocaliseSource(Desktop& desktop, std::string_view source, const TranslationTable& table);

// The result file's path: the program's folder, '/', and the name in the ANSI code page.
[[nodiscard]] Text ResultFilePath(Desktop& desktop);

}  // namespace zantrel
