// The window's commands, as its buttons offer them from the first step to the last. Each reads
// the boxes it needs at its start, hands their texts and the dialog's answers to the workflow,
// and shows what comes back through the desktop.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "desktop/desktop.h"

namespace zantrel {

// "提取字符串": the quoted strings of the source box, one per line, into the extracted box; or
// the message that says why not, the box left as it was.
void ExtractStringsCommand(Desktop& desktop);

// "只保留玩家可见的字符串" (the extracted box's context menu): the lines of the extracted box that
// are code, judged against the source box's strings, taken out as one edit that undo takes back,
// and how many went. The box is taken as it is now, lines deleted or added by hand and all: a line
// that is no string of the source stays.
void KeepVisibleStringsCommand(Desktop& desktop);

// "复制全部" (under either list): the box's whole text onto the clipboard, whatever is selected.
void CopyAllCommand(Desktop& desktop, Box box);

// "导入翻译文本": loads a chosen file into the translation box, in the encoding its bytes show (see
// DecodeTextFile), up to its first zero character, and says so when there is one. A file that
// tells its encoding leaves that in `listEncoding`, for the export to write in. A file that
// cannot be read, or claims UTF-16 and is not, leaves the box as it was and says so; after a
// cancel nothing happens. A PO file (a msgid line before any row, whatever its name) gives the
// rows `zantrel from-po` gives, and one message counts the entries it left out. True when the box
// got the file's list.
bool ImportTranslationList(Desktop& desktop, std::optional<FileEncoding>& listEncoding);

// "导出翻译文本": saves the translation box's text to a chosen file in `listEncoding`, the encoding
// of the list imported last (so that a colleague's list goes back in the form it came), or else the
// system's; a name ending in ".po", as `zantrel to-po` writes it from the source box and the
// translation box, its references "source:LINE". A failed write leaves any earlier file intact and
// says so; after a cancel nothing happens. True when the list was written.
bool ExportTranslationList(Desktop& desktop, std::optional<FileEncoding> listEncoding);

// "汉化字符串": the translation box's list applied to the source box, into the result file in the
// program's folder, which the desktop is then asked to open. A rejected list or a result that
// cannot be written is reported, and nothing is opened, so an earlier result is never shown as
// this one; a result that is written but cannot be opened (the desktop tells when its program
// fails) is reported with its path, so the user can find it.
void LocaliseStringsCommand(Desktop& desktop);

// Files dropped on the boxes. A list on the translation box is imported as the button imports a
// chosen one. A source on the source box is read the same way and arrives as a paste of its text
// would: a lone LF becomes CR LF, every other byte stays.
bool ImportTranslationListFile(Desktop& desktop, std::string_view path,
                               std::optional<FileEncoding>& listEncoding);
void LoadSourceFile(Desktop& desktop, std::string_view path);

// What the translation box holds, told apart from another list by its length and hash, so that a
// list of megabytes is not held a second time.
using ListMark = std::pair<std::size_t, std::size_t>;
[[nodiscard]] ListMark MarkList(Desktop& desktop);

// An hour's typed list must not go with one stray Esc: while the translation box holds another
// list than `saved`, the one last imported or exported (or the first one shown), every way of
// closing the window asks first. True when the window may close.
[[nodiscard]] bool MayCloseWindow(Desktop& desktop, ListMark saved);

}  // namespace zantrel
