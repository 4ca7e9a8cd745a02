#include "desktop/qt_text.h"

#include <QFile>

#include "desktop/file_io.h"
#include "text/code_page.h"

namespace zantrel {

QString ToQString(std::string_view text) {
  return QString::fromStdU16String(AnsiToUtf16(text));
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
