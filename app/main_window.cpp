#include "app/main_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <array>
#include <memory>

#include "app/window_commands.h"
#include "app/window_layout.h"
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

constexpr QSize kOuterSize(layout::kWindow.outerWidth, layout::kWindow.outerHeight);

constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint |
    (layout::kWindow.minimiseButton ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0)) |
    (layout::kWindow.maximiseButton ? Qt::WindowMaximizeButtonHint : Qt::WindowType(0));

// Centred on the primary screen; the window may stick out on the left and top of a small one.
QPoint CentredPosition() {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  return {(screen.width() - kOuterSize.width()) / 2, (screen.height() - kOuterSize.height()) / 2};
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Control>
Control* Place(Control* control, const layout::ControlEntry& entry) {
  control->setObjectName(FromUtf8(entry.name));
  control->setGeometry(entry.place.left, entry.place.top, entry.place.width, entry.place.height);
  return control;
}

// The source box wraps its lines; the two lists scroll sideways so that one line stays one entry.
QtEditBox* MakeEditBox(QWidget* parent, const layout::ControlEntry& entry) {
  auto* box = Place(new QtEditBox(parent), entry);
  box->setLineWrapMode(entry.edit.wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(entry.edit.wraps ? Qt::ScrollBarAlwaysOff
                                                     : Qt::ScrollBarAlwaysOn);
  box->setSelectionKeptOnFocusLoss(entry.edit.keepsSelection);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const layout::ControlEntry& entry) {
  auto* button = Place(new QPushButton(FromUtf8(entry.text), parent), entry);
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const layout::ControlEntry& entry) {
  auto* label = Place(new QLabel(parent), entry);
  label->setTextFormat(Qt::PlainText);
  label->setText(FromUtf8(entry.text));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  if (entry.textColour) {
    QPalette coloured = label->palette();
    coloured.setColor(QPalette::WindowText, QColor(entry.textColour->red, entry.textColour->green,
                                                   entry.textColour->blue));
    label->setPalette(coloured);
  }
  return label;
}

QObject* MakeControl(QWidget* parent, const layout::ControlEntry& entry) {
  switch (entry.kind) {
    case layout::Kind::GroupBox:
      return Place(new QGroupBox(FromUtf8(entry.text), parent), entry);
    case layout::Kind::EditBox:
      return MakeEditBox(parent, entry);
    case layout::Kind::FileDialog: {
      auto* chooser = new QtFileChooser(parent);
      chooser->setObjectName(FromUtf8(entry.name));
      return chooser;
    }
    case layout::Kind::Button:
      return MakeButton(parent, entry);
    case layout::Kind::Label:
      break;
  }
  return MakeLabel(parent, entry);
}

layout::Control ControlOf(Box box) {
  switch (box) {
    case Box::编辑框1:
      return layout::Control::编辑框1;
    case Box::编辑框2:
      return layout::Control::编辑框2;
    case Box::编辑框3:
      break;
  }
  return layout::Control::编辑框3;
}

}  // namespace

// The fifteen controls, in the layout's order; Qt owns them as children of the window.
struct MainWindow::Controls {
  std::array<QObject*, layout::kControls.size()> made{};

  template <typename Kind>
  [[nodiscard]] Kind* get(layout::Control control) const {
    return static_cast<Kind*>(made[static_cast<std::size_t>(control)]);
  }
};

MainWindow::MainWindow(const DesktopFactory& makeDesktop)
    : QWidget(nullptr, kWindowFlags), m_controls(std::make_unique<Controls>()) {
  setWindowTitle(FromUtf8(layout::kWindow.caption));
  setWindowIcon(QIcon(u":/zantrel.ico"_s));
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  setFont(WindowFont());
  setFixedSize(kOuterSize);
  move(CentredPosition());

  // The controls, each inside its parent group box, which the layout lists before it.
  Controls& c = *m_controls;
  for (std::size_t i = 0; i < layout::kControls.size(); ++i) {
    const layout::ControlEntry& entry = layout::kControls[i];
    QWidget* parent = entry.parent ? c.get<QWidget>(*entry.parent) : this;
    c.made[i] = MakeControl(parent, entry);
  }

  // A style, unlike a font, does not pass to children: every part of every control gets it,
  // the edit boxes' scroll bars included.
  setStyle(WindowStyle());
  for (QWidget* part : findChildren<QWidget*>())
    part->setStyle(WindowStyle());

  // Keys.
  for (std::size_t i = 1; i < layout::kTabOrder.size(); ++i)
    setTabOrder(c.get<QWidget>(layout::kTabOrder[i - 1]), c.get<QWidget>(layout::kTabOrder[i]));
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  // The buttons and their commands, each under the busy cursor while it runs.
  m_desktop = makeDesktop(*this);
  const auto command = [this](layout::Control button, std::function<void()> run) {
    connect(m_controls->get<QPushButton>(button), &QPushButton::clicked, this,
            [run = std::move(run)] {
              const BusyCursor busy;
              run();
            });
  };
  command(layout::Control::按钮1, [this] { ExtractStringsCommand(*m_desktop); });
  command(layout::Control::按钮2, [this] { CopyAllCommand(*m_desktop, Box::编辑框2); });
  command(layout::Control::按钮3, [this] { CopyAllCommand(*m_desktop, Box::编辑框3); });
  command(layout::Control::按钮_导入, [this] {
    if (ImportTranslationList(*m_desktop, m_listEncoding))
      listSaved();
  });
  command(layout::Control::按钮_导出, [this] {
    if (ExportTranslationList(*m_desktop, m_listEncoding))
      listSaved();
  });
  command(layout::Control::按钮4, [this] { LocaliseStringsCommand(*m_desktop); });
  // Files dropped on the boxes: a list is imported as the import button would, and the dialogs
  // start from it; a source arrives as its pasted text would.
  connect(&box(Box::编辑框3), &QtEditBox::fileDropped, this, [this](const QByteArray& file) {
    const BusyCursor busy;
    const Text path = PathFromFileSystem(file.toStdString());
    fileChooser().setFileName(path);
    if (ImportTranslationListFile(*m_desktop, path, m_listEncoding))
      listSaved();
  });
  connect(&box(Box::编辑框1), &QtEditBox::fileDropped, this, [this](const QByteArray& file) {
    const BusyCursor busy;
    LoadSourceFile(*m_desktop, PathFromFileSystem(file.toStdString()));
  });

  // The extracted box's own menu, with one more item: the code lines out.
  box(Box::编辑框2).setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&box(Box::编辑框2), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QtEditBox& box = this->box(Box::编辑框2);
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu(at));
    menu->addSeparator();
    menu->addAction(u"只保留玩家可见的字符串"_s, this, [this] {
      const BusyCursor busy;
      KeepVisibleStringsCommand(*m_desktop);
    });
    menu->exec(box.viewport()->mapToGlobal(at));
  });

  // A paste that stopped at a zero character says so, as a file read into a box does.
  for (const Box each : {Box::编辑框1, Box::编辑框2, Box::编辑框3}) {
    connect(&box(each), &QtEditBox::pasteCutAtZero, this, [this](qsizetype at, qsizetype after) {
      m_desktop->ShowMessage(
          CutAtZeroMessage({static_cast<std::size_t>(at), static_cast<std::size_t>(after)},
                           std::nullopt),
          kStyleStop, std::nullopt);
    });
  }

  for (const Box each : {Box::编辑框1, Box::编辑框2, Box::编辑框3}) {
    const std::string_view text = layout::Entry(ControlOf(each)).text;
    if (!text.empty())
      box(each).setBoxText(Utf8ToAnsi(text));
  }
  listSaved();
}

void MainWindow::listSaved() {
  m_savedList = MarkList(*m_desktop);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!MayCloseWindow(*m_desktop, m_savedList)) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

MainWindow::~MainWindow() = default;

QtEditBox& MainWindow::box(Box box) const {
  return *m_controls->get<QtEditBox>(ControlOf(box));
}

QtFileChooser& MainWindow::fileChooser() const {
  return *m_controls->get<QtFileChooser>(layout::Control::通用对话框1);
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
