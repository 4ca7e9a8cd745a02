// Drops on an edit box: a file goes to the box's window, text from elsewhere is a paste.
#include "desktop/qt_edit_box.h"

#include <QDropEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QUrl>

#include <optional>

namespace zantrel {
namespace {

// The first local file among what is dragged, as the bytes the file system knows it by: taken from
// the URL's percent-encoding, which holds any byte, not from a QString, which does not.
std::optional<QByteArray> DraggedFile(const QMimeData* data) {
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile())
      return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  }
  return std::nullopt;
}

}  // namespace

void QtEditBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!answeredDraggedFile(*event))
    QPlainTextEdit::dragEnterEvent(event);
}

void QtEditBox::dragMoveEvent(QDragMoveEvent* event) {
  if (!answeredDraggedFile(*event))
    QPlainTextEdit::dragMoveEvent(event);
}

void QtEditBox::dropEvent(QDropEvent* event) {
  const std::optional<QByteArray> file = DraggedFile(event->mimeData());
  if (!file && event->source() != this && event->mimeData()->hasText()) {
    // Text from elsewhere is a paste at the drop point. The editor would insert it inside an edit
    // block, whose change arrives only after the paste has set the box's bytes, and would undo
    // them; a move inside the box stays the editor's, an edit like any other.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);  // takes the drop caret away
    setTextCursor(cursorForPosition(event->position().toPoint()));
    insertFromMimeData(event->mimeData());
    event->acceptProposedAction();
  } else if (!file) {
    QPlainTextEdit::dropEvent(event);
  } else if (takesFiles()) {
    event->acceptProposedAction();
    Q_EMIT fileDropped(*file);
  } else {
    event->ignore();
  }
}

// A box takes a dragged file when its window does something with one, and refuses it otherwise,
// rather than insert the file's address as text.
bool QtEditBox::answeredDraggedFile(QDragMoveEvent& event) const {
  if (!DraggedFile(event.mimeData()))
    return false;
  if (takesFiles())
    event.acceptProposedAction();
  else
    event.ignore();
  return true;
}

bool QtEditBox::takesFiles() const {
  return isSignalConnected(QMetaMethod::fromSignal(&QtEditBox::fileDropped));
}

}  // namespace zantrel
