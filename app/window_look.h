// The look of the window and its controls. Their places and sizes are fixed in pixels, so their
// font and style are fixed too: the desktop's would not fit them.
#pragma once

#include <QFont>

class QStyle;

namespace zantrel {

// The layout's pixel size, whatever the desktop's font size; the screen's scale factor still
// scales it with the rest of the window. Simplified-Chinese families come first, the desktop's
// family last.
[[nodiscard]] QFont WindowFont();

// Fusion, with a group box's title on a baseline one em below the box's top. One style for
// every window, alive as long as the process.
[[nodiscard]] QStyle* WindowStyle();

}  // namespace zantrel
