// Makes the desktop's PNG icons from the program's own icon: icon_png ICON SIZE OUTPUT.PNG.
// Whole multiples of the icon's size keep its pixels sharp; other sizes are smoothed.
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_png ICON SIZE OUTPUT.PNG\n");
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]));
  const int size = QString::fromLatin1(argv[2]).toInt();
  if (icon.isNull() || size <= 0) {
    std::fprintf(stderr, "icon_png: cannot read %s or make it %s pixels\n", argv[1], argv[2]);
    return 1;
  }
  const bool multiple = size % icon.width() == 0;
  const QImage scaled = icon.scaled(size, size, Qt::KeepAspectRatio,
                                    multiple ? Qt::FastTransformation : Qt::SmoothTransformation);
  return scaled.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
