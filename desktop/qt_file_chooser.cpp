/*
 * Runs Qt's file dialog over the owner's window to open or save, and seeds its name field with the
 * last confirmed path. A newly confirmed path replaces that path.
 */
#include "desktop/qt_file_chooser.h"

#include <QFileDialog>

#include "desktop/desktop.h"
#include "desktop/qt_text.h"

namespace zantrel {

QtFileChooser::QtFileChooser(QWidget* parent) : QObject(parent), m_owner(parent) {}

bool QtFileChooser::chooseFile(DialogKind kind) {
  QFileDialog dialog(m_owner->window());
  if (kind == DialogKind::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  }
  if (!m_fileName.empty())
    dialog.selectFile(ToQtPath(m_fileName));
  // A cancelled dialog, or one that hands back no file, leaves m_fileName as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  m_fileName = FromQtPath(dialog.selectedFiles().constFirst());
  return true;
}

}  // namespace zantrel
