// The one window on Windows, built from the layout with Win32's own controls, and its message
// loop, which gives Tab, Shift+Tab, Enter and Esc their meaning before the focused control sees
// them.
#pragma once

#include <windows.h>

#include "app/window_layout.h"
#include "text/text.h"

namespace zantrel {

// The window, hidden, with its controls in place and the real desktop services behind its
// buttons; null when it cannot be made. The process's message loop ends once it is destroyed.
[[nodiscard]] HWND CreateMainWindow(HINSTANCE instance, Text programDirectory);

// The extracted box's menu item "只保留玩家可见的字符串", as the window's WM_COMMAND gets it.
constexpr WORD kKeepVisibleStringsItem = WM_APP + 2;

// A control of the window, as the layout names it; null for the file dialog component.
[[nodiscard]] HWND ControlWindow(HWND window, layout::Control control);

// Handles the window's keys in `message`, which the loop has taken and not yet dispatched; false
// when the message is the focused control's to have.
[[nodiscard]] bool HandleWindowKey(HWND window, const MSG& message);

// Runs the messages of the thread until the window is destroyed.
void RunMessageLoop(HWND window);

}  // namespace zantrel
