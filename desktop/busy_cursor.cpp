#include "desktop/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zantrel {
namespace {

// How many busy cursors are on top of Qt's stack of override cursors. Only they are lifted: a
// cursor that Qt put there (while the user drags something) stays.
int busyCursorsShown = 0;

}  // namespace

BusyCursor::BusyCursor() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  ++busyCursorsShown;
}

BusyCursor::~BusyCursor() {
  QGuiApplication::restoreOverrideCursor();
  --busyCursorsShown;
}

NormalCursor::NormalCursor() : m_lifted(busyCursorsShown) {
  for (int i = 0; i < m_lifted; ++i)
    QGuiApplication::restoreOverrideCursor();
  busyCursorsShown = 0;
}

NormalCursor::~NormalCursor() {
  for (int i = 0; i < m_lifted; ++i)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  busyCursorsShown += m_lifted;
}

}  // namespace zantrel
