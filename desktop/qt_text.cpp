/*
 * Converts box texts to QString through the code page, and converts paths both ways between the
 * file system's bytes and Qt's strings.
 */
#include "desktop/qt_text.h"

#include <QFile>

#include "files/path_bytes.h"
#include "text/code_page.h"

namespace zantrel {

QString ToQString(std::string_view text) {
  // Filled in place: a source box's text is tens of megabytes.
  QString units(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  // The buffer is sized at one UTF-16 unit per input byte, then shrunk to the count of units that
  // AnsiToUtf16 reports it wrote.
  units.resize(
      static_cast<qsizetype>(AnsiToUtf16(text, reinterpret_cast<char16_t*>(units.data()))));
  return units;
}

QString ToQtPath(std::string_view ansiPath) {
  return QFile::decodeName(QByteArray::fromStdString(FileSystemPath(ansiPath)));
}

Text FromQtPath(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return PathFromFileSystem(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace zantrel
