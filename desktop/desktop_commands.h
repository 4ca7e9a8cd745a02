// The button commands that are little more than a desktop service: the two "copy all" buttons and
// the import and export of the translation list.
#pragma once

#include "desktop/desktop.h"

namespace zantrel {

// Puts the box's whole text on the clipboard, whatever is selected.
void CopyAllCommand(Desktop& desktop, Box box);

// Loads a chosen file into the translation box, up to its first zero byte. A file that cannot be
// read leaves the box as it was and says so; after a cancel nothing happens.
void ImportTranslationList(Desktop& desktop);

// Saves the translation box's bytes to a chosen file. A failed write leaves any earlier file
// intact and says so; after a cancel nothing happens.
void ExportTranslationList(Desktop& desktop);

}  // namespace zantrel
