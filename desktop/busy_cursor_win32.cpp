#include <windows.h>

#include "desktop/busy_cursor.h"

namespace zantrel {
namespace {

// How many busy cursors are shown. The window's WM_SETCURSOR does not run during a command, which
// holds the thread, so the cursor set here stays until it is lifted.
int busyCursorsShown = 0;

void ShowCursorFor(int busy) {
  SetCursor(LoadCursorW(nullptr, busy > 0 ? IDC_WAIT : IDC_ARROW));
}

}  // namespace

BusyCursor::BusyCursor() {
  ShowCursorFor(++busyCursorsShown);
}

BusyCursor::~BusyCursor() {
  ShowCursorFor(--busyCursorsShown);
}

NormalCursor::NormalCursor() : m_lifted(busyCursorsShown) {
  busyCursorsShown = 0;
  ShowCursorFor(0);
}

NormalCursor::~NormalCursor() {
  busyCursorsShown += m_lifted;
  ShowCursorFor(busyCursorsShown);
}

}  // namespace zantrel
