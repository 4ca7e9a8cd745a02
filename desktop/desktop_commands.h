// The button commands that are little more than a desktop service: the two "copy all" buttons and
// the import and export of the translation list.
#pragma once

#include <optional>

#include "desktop/desktop.h"

namespace zantrel {

// Puts the box's whole text on the clipboard, whatever is selected.
void CopyAllCommand(Desktop& desktop, Box box);

// Loads a chosen file into the translation box, in the encoding its bytes show (see
// DecodeTextFile), up to its first zero character. A file that tells its encoding leaves that in
// `listEncoding`, for the export to write in. A file that cannot be read, or claims UTF-16 and is
// not, leaves the box as it was and says so; after a cancel nothing happens.
void ImportTranslationList(Desktop& desktop, std::optional<FileEncoding>& listEncoding);

// The same for a file the user named otherwise (dropped on the translation box).
void ImportTranslationListFile(Desktop& desktop, std::string_view path,
                               std::optional<FileEncoding>& listEncoding);

// Reads a source file (dropped on the source box) as a list is read, and puts it into the source
// box as a paste of its text would: a lone LF becomes CR LF, every other byte stays. A file that
// cannot be read leaves the box as it was and says so.
void LoadSourceFile(Desktop& desktop, std::string_view path);

// Saves the translation box's text to a chosen file in `listEncoding`, the encoding of the list
// imported last (so that a colleague's list goes back in the form it came), or else the system's.
// A failed write leaves any earlier file intact and says so; after a cancel nothing happens.
void ExportTranslationList(Desktop& desktop, std::optional<FileEncoding> listEncoding);

}  // namespace zantrel
