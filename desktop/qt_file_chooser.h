// The window's file dialog component: runs the open and save dialogs and remembers the path the
// user last confirmed in either of them. It is never shown itself.
#pragma once

#include <QObject>

#include <utility>

#include "text/text.h"

class QWidget;

namespace zantrel {

enum class DialogKind;  // desktop/desktop.h, whose names moc cannot read

class QtFileChooser final : public QObject {
  Q_OBJECT

 public:
  // The dialogs are owned by the window that holds `parent`.
  explicit QtFileChooser(QWidget* parent);

  // Runs the dialog of that kind with no title, filter, start folder or default extension; its
  // name field starts with the path confirmed last. An open dialog takes only an existing file, a
  // save dialog asks before it replaces one. True when the user confirmed a file, which then
  // becomes fileName(); otherwise the name stays what it was.
  [[nodiscard]] bool chooseFile(DialogKind kind);
  [[nodiscard]] const Text& fileName() const { return m_fileName; }
  // A file the user named otherwise (by dropping it), which the next dialog starts with.
  void setFileName(Text path) { m_fileName = std::move(path); }

 private:
  QWidget* m_owner;
  Text m_fileName;
};

}  // namespace zantrel
