// A window that offers one file to drag, as a file manager does, for tests on a real X server:
// pressing the mouse on it starts dragging the file named on its command line.
//
// Usage: drag_source FILE
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

class DragSource final : public QWidget {
 public:
  explicit DragSource(QString file) : m_file(std::move(file)) {
    setWindowTitle(u"drag source"_s);
    setFixedSize(80, 80);
  }

 protected:
  void mousePressEvent(QMouseEvent* /*event*/) override {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(m_file)});
    data->setText(m_file);  // as file managers add
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
  }

 private:
  QString m_file;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2)
    return 2;
  DragSource source(QString::fromLocal8Bit(argv[1]));
  source.show();
  return QApplication::exec();
}
