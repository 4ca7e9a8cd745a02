#include "app/main_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <memory>

#include "app/window_commands.h"
#include "app/window_look.h"
#include "desktop/busy_cursor.h"
#include "desktop/desktop.h"
#include "desktop/qt_desktop.h"
#include "desktop/qt_edit_box.h"
#include "desktop/qt_file_chooser.h"
#include "files/path_bytes.h"
#include "text/code_page.h"
#include "workflow/failure_message.h"

using namespace Qt::StringLiterals;

namespace zantrel {
namespace {

// Frame and title bar included.
constexpr QSize kOuterSize(834, 566);

constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// The example that shows the user the line format of a translation list.
constexpr std::string_view kExampleTranslationList =
    "\"this 's an example\"---\"这是一个例子\"\r\n"
    "\"every row is in this format\"---\"每一行都是这种格式\"";

std::pair<std::size_t, std::size_t> SavedList(std::string_view list) {
  return {list.size(), std::hash<std::string_view>()(list)};
}

// Centred on the primary screen; the window may stick out on the left and top of a small one.
QPoint CentredPosition() {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  return {(screen.width() - kOuterSize.width()) / 2, (screen.height() - kOuterSize.height()) / 2};
}

template <typename Control>
Control* Place(Control* control, const QString& name, const QRect& place) {
  control->setObjectName(name);
  control->setGeometry(place);
  return control;
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& title,
                        const QRect& place) {
  return Place(new QGroupBox(title, parent), name, place);
}

QtEditBox* MakeEditBox(QWidget* parent, const QString& name, const QRect& place) {
  return Place(new QtEditBox(parent), name, place);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& place) {
  auto* button = Place(new QPushButton(text, parent), name, place);
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
  auto* label = Place(new QLabel(parent), name, place);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette red = label->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  label->setPalette(red);
  return label;
}

void WrapAtWidth(QtEditBox* box) {
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ScrollSideways(QtEditBox* box) {
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

}  // namespace

// The fifteen controls; Qt owns them as children of the window.
struct MainWindow::Controls {
  QGroupBox* 分组框1;
  QtEditBox* 编辑框1;
  QtFileChooser* 通用对话框1;
  QGroupBox* 分组框2;
  QtEditBox* 编辑框2;
  QPushButton* 按钮1;
  QPushButton* 按钮2;
  QLabel* 标签1;
  QGroupBox* 分组框3;
  QtEditBox* 编辑框3;
  QPushButton* 按钮_导入;
  QPushButton* 按钮_导出;
  QPushButton* 按钮3;
  QPushButton* 按钮4;
  QLabel* 标签2;
};

MainWindow::MainWindow(const DesktopFactory& makeDesktop)
    : QWidget(nullptr, kWindowFlags), m_controls(std::make_unique<Controls>()) {
  setWindowTitle(u"Zantrel"_s);
  setWindowIcon(QIcon(u":/zantrel.ico"_s));
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  setFont(WindowFont());
  setFixedSize(kOuterSize);
  move(CentredPosition());

  Controls& c = *m_controls;
  // The controls, in the window's list. Places are relative to the parent group box.
  c.分组框1 = MakeGroupBox(
      this, u"分组框1"_s,
      u"steps1 粘贴获取的源码  重要提示：先在不修改任何字符串的情况下编译一次试下能否通过"_s,
      {0, 8, 824, 184});
  c.编辑框1 = MakeEditBox(c.分组框1, u"编辑框1"_s, {3, 16, 813, 160});
  c.通用对话框1 = new QtFileChooser(c.分组框1);
  c.通用对话框1->setObjectName(u"通用对话框1"_s);

  c.分组框2 = MakeGroupBox(this, u"分组框2"_s, u"steps 提取字符串"_s, {6, 192, 290, 344});
  c.编辑框2 = MakeEditBox(c.分组框2, u"编辑框2"_s, {5, 18, 269, 255});
  c.按钮1 = MakeButton(c.分组框2, u"按钮1"_s, u"提取字符串"_s, {20, 280, 88, 32});
  c.按钮2 = MakeButton(c.分组框2, u"按钮2"_s, u"复制全部"_s, {162, 280, 88, 32});
  c.标签1 = MakeLabel(c.分组框2, u"标签1"_s, u"提示：提取完成后删除框内不需要翻译的文本"_s,
                      {10, 320, 272, 16});

  c.分组框3 = MakeGroupBox(this, u"分组框3"_s, u"steps3 粘贴互翻译匹配文本 提示：看好格式"_s,
                           {304, 192, 520, 344});
  c.编辑框3 = MakeEditBox(c.分组框3, u"编辑框3"_s, {5, 18, 507, 256});
  c.按钮_导入 = MakeButton(c.分组框3, u"按钮_导入"_s, u"导入翻译文本"_s, {16, 280, 88, 32});
  c.按钮_导出 = MakeButton(c.分组框3, u"按钮_导出"_s, u"导出翻译文本"_s, {146, 281, 88, 32});
  c.按钮3 = MakeButton(c.分组框3, u"按钮3"_s, u"复制全部"_s, {276, 279, 88, 32});
  c.按钮4 = MakeButton(c.分组框3, u"按钮4"_s, u"汉化字符串"_s, {408, 280, 88, 32});
  c.标签2 = MakeLabel(c.分组框3, u"标签2"_s,
                      u"提示：一定要注意示例格式及标点符号 特别是全角引号（“”） 100%会出错"_s,
                      {11, 320, 472, 16});

  // The source box wraps its lines; the two lists scroll sideways so that one line stays one
  // entry. Only the translation box keeps its selection in view while the user is elsewhere.
  WrapAtWidth(c.编辑框1);
  ScrollSideways(c.编辑框2);
  ScrollSideways(c.编辑框3);
  c.编辑框3->setSelectionKeptOnFocusLoss(true);

  // A style, unlike a font, does not pass to children: every part of every control gets it,
  // the edit boxes' scroll bars included.
  setStyle(WindowStyle());
  for (QWidget* part : findChildren<QWidget*>())
    part->setStyle(WindowStyle());

  // Keys. The translation box sits between the two buttons of the extraction area.
  QWidget* const tabOrder[] = {c.编辑框1, c.编辑框2,   c.按钮1,     c.编辑框3, c.按钮2,
                               c.按钮3,   c.按钮_导入, c.按钮_导出, c.按钮4};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i)
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  // The buttons and their commands, each under the busy cursor while it runs.
  m_desktop = makeDesktop(*this);
  const auto command = [this](QPushButton* button, std::function<void()> run) {
    connect(button, &QPushButton::clicked, this, [run = std::move(run)] {
      const BusyCursor busy;
      run();
    });
  };
  command(c.按钮1, [this] { ExtractStringsCommand(*m_desktop); });
  command(c.按钮2, [this] { CopyAllCommand(*m_desktop, Box::编辑框2); });
  command(c.按钮3, [this] { CopyAllCommand(*m_desktop, Box::编辑框3); });
  command(c.按钮_导入, [this] {
    if (ImportTranslationList(*m_desktop, m_listEncoding))
      listSaved();
  });
  command(c.按钮_导出, [this] {
    if (ExportTranslationList(*m_desktop, m_listEncoding))
      listSaved();
  });
  command(c.按钮4, [this] { LocaliseStringsCommand(*m_desktop); });
  // Files dropped on the boxes: a list is imported as the import button would, and the dialogs
  // start from it; a source arrives as its pasted text would.
  connect(c.编辑框3, &QtEditBox::fileDropped, this, [this](const QByteArray& file) {
    const BusyCursor busy;
    const Text path = PathFromFileSystem(file.toStdString());
    m_controls->通用对话框1->setFileName(path);
    if (ImportTranslationListFile(*m_desktop, path, m_listEncoding))
      listSaved();
  });
  connect(c.编辑框1, &QtEditBox::fileDropped, this, [this](const QByteArray& file) {
    const BusyCursor busy;
    LoadSourceFile(*m_desktop, PathFromFileSystem(file.toStdString()));
  });

  // The extracted box's own menu, with one more item: the code lines out.
  c.编辑框2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(c.编辑框2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QtEditBox& box = *m_controls->编辑框2;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu(at));
    menu->addSeparator();
    menu->addAction(u"只保留玩家可见的字符串"_s, this, [this] {
      const BusyCursor busy;
      KeepVisibleStringsCommand(*m_desktop);
    });
    menu->exec(box.viewport()->mapToGlobal(at));
  });

  // A paste that stopped at a zero character says so, as a file read into a box does.
  for (QtEditBox* box : {c.编辑框1, c.编辑框2, c.编辑框3}) {
    connect(box, &QtEditBox::pasteCutAtZero, this, [this](qsizetype at, qsizetype after) {
      m_desktop->ShowMessage(
          CutAtZeroMessage({static_cast<std::size_t>(at), static_cast<std::size_t>(after)},
                           std::nullopt),
          kStyleStop, std::nullopt);
    });
  }

  c.编辑框3->setBoxText(Utf8ToAnsi(kExampleTranslationList));
  listSaved();
}

// A list of megabytes is not held a second time: its length and hash tell it apart well enough.
void MainWindow::listSaved() {
  m_savedList = SavedList(m_desktop->GetBoxText(Box::编辑框3));
}

// An hour's typed list must not go with one stray Esc: while the translation box holds what was
// neither imported nor exported, every way of closing asks first. The other boxes come from a
// file or another program, or are made again by one click.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (SavedList(m_desktop->GetBoxText(Box::编辑框3)) != m_savedList &&
      m_desktop->ShowMessage(Utf8ToAnsi("翻译文本尚未导出，确定要关闭吗？"),
                             kStyleYesNo | kStyleSecondButtonDefault,
                             std::nullopt) != Answer::Yes) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

MainWindow::~MainWindow() = default;

QtEditBox& MainWindow::box(Box box) const {
  switch (box) {
    case Box::编辑框1:
      return *m_controls->编辑框1;
    case Box::编辑框2:
      return *m_controls->编辑框2;
    case Box::编辑框3:
      break;
  }
  return *m_controls->编辑框3;
}

QtFileChooser& MainWindow::fileChooser() const {
  return *m_controls->通用对话框1;
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitToFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  fitToFrame();
}

// A window manager reports its frame only once the window is on the screen, and then the client
// area gives up what the frame takes, so that frame and client keep the outer size and place.
void MainWindow::fitToFrame() {
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize client = kOuterSize.shrunkBy(frame);
  if (client == size())
    return;
  setFixedSize(client);
  move(CentredPosition());
}

MainWindow::DesktopFactory QtDesktopFactory(Text programDirectory) {
  return [programDirectory = std::move(programDirectory)](MainWindow& window) {
    return std::make_unique<QtDesktop>(
        std::array{&window.box(Box::编辑框1), &window.box(Box::编辑框2), &window.box(Box::编辑框3)},
        window.fileChooser(), programDirectory);
  };
}

}  // namespace zantrel
