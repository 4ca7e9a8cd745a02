/*
 * Tests the main window with Qt Test by driving its controls with simulated keys, clicks, drops
 * and context menus. It then checks the window's widgets and what the scripted desktop recorded:
 * messages, dialog kinds, copies and shell requests. Before each test, init opens a new window in
 * a new folder through the ScriptedWindowTest base and makes it active, and cleanup closes it.
 * Helpers find controls by object name and read or set box text as code-page bytes through the
 * desktop, as the commands themselves do. The dialog test replaces the window with one built from
 * QtDesktopFactory, so real modal dialogs appear and must be closed by the test itself.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <vector>

#include "app/qt_translations.h"

// moc cannot read the desktop interface's names, which are not ASCII, and needs nothing from it.
#ifndef Q_MOC_RUN
#include "app/testing/scripted_window_test.h"
#include "desktop/qt_edit_box.h"
#include "desktop/qt_file_chooser.h"
#include "desktop/testing/qt_test_support.h"
#include "files/atomic_write.h"
#include "files/path_bytes.h"
#include "files/read_whole_file.h"
#include "text/code_page.h"
#include "workflow/localisation.h"
#endif

using namespace Qt::StringLiterals;

namespace zantrel {
namespace {

using testing::ToBytes;
using testing::View;
using testing::WhenModal;

// The translation box's example, byte by byte: two lines of 37 and 52 bytes and a CR LF.
const QByteArray kExampleList = QByteArray::fromHex(
    "227468697320277320616e206578616d706c65222d2d2d22d5e2cac7d2bbb8f6c0fdd7d322"
    "0d0a"
    "22657665727920726f7720697320696e207468697320666f726d6174222d2d2d22c3bfd2bbd0d0b6bccac7d5e2"
    "d6d6b8f1cabd22");

// The nine controls that take keyboard focus, in Tab order; group boxes and labels are not in it.
// controls() checks that exactly these accept Tab focus, and the Esc and button tests take their
// data rows from it.
const QStringList kTabOrder = {u"编辑框1"_s,   u"编辑框2"_s,   u"按钮1"_s,
                               u"编辑框3"_s,   u"按钮2"_s,     u"按钮3"_s,
                               u"按钮_导入"_s, u"按钮_导出"_s, u"按钮4"_s};

// The application's cursor now.
Qt::CursorShape Cursor() {
  // With no override cursor set, the arrow is reported, so a command that left no BusyCursor
  // behind shows up as ArrowCursor rather than as a null pointer.
  const QCursor* shown = QGuiApplication::overrideCursor();
  return shown != nullptr ? shown->shape() : Qt::ArrowCursor;
}

// Pixels of the given colour in the widget as it is drawn now.
int CountPixels(QWidget* widget, const QColor& colour) {
  // The widget is rendered into an image as it would be drawn now and exact colour matches are
  // counted; zero means the colour appears nowhere, as a hidden selection highlight does.
  const QImage image = widget->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      count += image.pixelColor(x, y) == colour ? 1 : 0;
  }
  return count;
}

}  // namespace

// The base class supplies m_window, m_desktop, m_folder, m_messages and m_closer, and the
// openInNewFolder and close helpers that init and cleanup call.
class MainWindowTest : public testing::ScriptedWindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void controls_data();
  void controls();
  void fileDialogComponentIsNotAWidget();
  void window();
  void fixedFontAndStyle();
  void initialTexts();
  void controlsAreDrawnInTheirColours();
  void longLinesWrapOnlyInTheSourceBox_data();
  void longLinesWrapOnlyInTheSourceBox();
  void selectionStaysVisibleOnlyInTheTranslationBox();

  void tabOrder();
  void tabInsertsNoTab();
  void escapeClosesTheWindowFromEveryControl_data();
  void escapeClosesTheWindowFromEveryControl();
  void closingAsksWhileTheTypedListIsUnsaved_data();
  void closingAsksWhileTheTypedListIsUnsaved();
  void aSavedListClosesAtOnce();
  void escapeInADialogClosesOnlyTheDialog_data();
  void escapeInADialogClosesOnlyTheDialog();
  void enterInAnEditBoxStartsALine();
  void buttonsIgnoreEnterAndClickOnSpace_data();
  void buttonsIgnoreEnterAndClickOnSpace();

  void extractButtonListsTheQuotedStrings();
  void copyButtonsCopyTheWholeBox_data();
  void copyButtonsCopyTheWholeBox();
  void extractedBoxMenuKeepsTheVisibleStringsUndoably_data();
  void extractedBoxMenuKeepsTheVisibleStringsUndoably();
  void importAndExportRoundTripTheExample();
  void cancelledImportAndExportChangeNothing();
  void unreadableImportAndUnwritableExportAreReported();
  void localiseButtonWritesAndOpensTheResult();
  void commandsRunUnderTheBusyCursor_data();
  void commandsRunUnderTheBusyCursor();

  void qtsOwnTextsFollowTheSystemsLanguage();

  void droppedFilesAreImportedOrLoaded();
  void droppedTextIsInsertedAsAPaste();
  void aPasteEndsAtAZeroCharacterAndSaysSo();

 private:
  template <typename Control = QWidget>
  Control* control(const QString& name) const {
    return m_window->findChild<Control*>(name);
  }
  void click(const QString& name) const { QTest::mouseClick(control(name), Qt::LeftButton); }
  void setBox(Box box, std::string_view utf8) { m_desktop->SetBoxText(box, Utf8ToAnsi(utf8)); }
  QByteArray box(Box box) const { return ToBytes(m_desktop->GetBoxText(box)); }
  // The path, in the code page, of `name` in the program's folder, which is the test's own.
  Text path(std::string_view name) const {
    return PathFromFileSystem(m_folder->path().toStdString() + "/" + std::string(name));
  }
  QByteArray file(std::string_view name) const {
    return ToBytes(ReadWholeFile(path(name)).value_or("missing"));
  }
  // How many things the commands have done on the desktop so far.
  std::size_t actions() const {
    return m_desktop->messages.size() + m_desktop->dialogs.size() +
           static_cast<std::size_t>(m_desktop->copies) + m_desktop->shellRequests.size();
  }
};

void MainWindowTest::init() {
  // Each test gets a new window and folder, so files, list marks and box texts from one test never
  // reach the next; the window is made active because the focus and key tests need focus inside
  // it.
  openInNewFolder();
  QApplication::setActiveWindow(m_window);
  QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void MainWindowTest::cleanup() {
  close();
}

// One row per widget: object name, class name, parent group box, geometry and text, with an empty
// parent meaning the window itself.
void MainWindowTest::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("place");
  QTest::addColumn<QString>("text");
  // Each row is named after its control in UTF-8, so a failing row names the control.
  const auto row = [](const QString& name, const char* kind, const QString& parent,
                      const QRect& place, const QString& text) {
    QTest::newRow(name.toUtf8().constData())
        << name << QString::fromLatin1(kind) << parent << place << text;
  };
  row(u"分组框1"_s, "QGroupBox", QString(), {0, 8, 824, 184},
      u"steps1 粘贴获取的源码  重要提示：先在不修改任何字符串的情况下编译一次试下能否通过"_s);
  row(u"编辑框1"_s, "zantrel::QtEditBox", u"分组框1"_s, {3, 16, 813, 160}, QString());
  row(u"分组框2"_s, "QGroupBox", QString(), {6, 192, 290, 344}, u"steps 提取字符串"_s);
  row(u"编辑框2"_s, "zantrel::QtEditBox", u"分组框2"_s, {5, 18, 269, 255}, QString());
  row(u"按钮1"_s, "QPushButton", u"分组框2"_s, {20, 280, 88, 32}, u"提取字符串"_s);
  row(u"按钮2"_s, "QPushButton", u"分组框2"_s, {162, 280, 88, 32}, u"复制全部"_s);
  row(u"标签1"_s, "QLabel", u"分组框2"_s, {10, 320, 272, 16},
      u"提示：提取完成后删除框内不需要翻译的文本"_s);
  row(u"分组框3"_s, "QGroupBox", QString(), {304, 192, 520, 344},
      u"steps3 粘贴互翻译匹配文本 提示：看好格式"_s);
  row(u"编辑框3"_s, "zantrel::QtEditBox", u"分组框3"_s, {5, 18, 507, 256}, QString());
  row(u"按钮_导入"_s, "QPushButton", u"分组框3"_s, {16, 280, 88, 32}, u"导入翻译文本"_s);
  row(u"按钮_导出"_s, "QPushButton", u"分组框3"_s, {146, 281, 88, 32}, u"导出翻译文本"_s);
  row(u"按钮3"_s, "QPushButton", u"分组框3"_s, {276, 279, 88, 32}, u"复制全部"_s);
  row(u"按钮4"_s, "QPushButton", u"分组框3"_s, {408, 280, 88, 32}, u"汉化字符串"_s);
  row(u"标签2"_s, "QLabel", u"分组框3"_s, {11, 320, 472, 16},
      u"提示：一定要注意示例格式及标点符号 特别是全角引号（“”） 100%会出错"_s);
}

void MainWindowTest::controls() {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QString, parent);
  QFETCH(QRect, place);
  QFETCH(QString, text);
  // Exactly one match, so no two widgets share a name and findChild in the helpers is unambiguous.
  const QList<QWidget*> found = m_window->findChildren<QWidget*>(name);
  QCOMPARE(found.size(), 1);
  QWidget* widget = found.first();
  QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
  QCOMPARE(widget->parentWidget(), parent.isEmpty() ? m_window.data() : control(parent));
  QCOMPARE(widget->geometry(), place);
  QVERIFY(widget->isVisible());
  QVERIFY(widget->isEnabled());
  QCOMPARE(widget->font(), m_window->font());
  QCOMPARE(widget->style(), m_window->style());
  // A widget takes Tab focus exactly when it is in kTabOrder, so labels and group boxes are
  // skipped by Tab.
  QCOMPARE(kTabOrder.contains(name), bool(widget->focusPolicy() & Qt::TabFocus));
  if (auto* group = qobject_cast<QGroupBox*>(widget))
    QCOMPARE(group->title(), text);
  if (auto* button = qobject_cast<QPushButton*>(widget))
    QCOMPARE(button->text(), text);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    QCOMPARE(label->text(), text);
    // Labels must not wrap, since each has a single 16-pixel-high line of room.
    QVERIFY(!label->wordWrap());
  }
}

void MainWindowTest::fileDialogComponentIsNotAWidget() {
  // The file chooser is a plain QObject, so findChildren<QWidget*> in controls() never sees it and
  // it has no geometry to check.
  const QList<QObject*> found = m_window->findChildren<QObject*>(u"通用对话框1"_s);
  QCOMPARE(found.size(), 1);
  QCOMPARE(found.first()->parent(), control(u"分组框1"_s));
  QVERIFY(!found.first()->isWidgetType());
  // With the component, the fifteen controls are all there is.
  QStringList named;
  for (const QObject* child : m_window->findChildren<QObject*>()) {
    // Qt names its own internal children with a qt_ prefix; they are left out so that only the
    // layout's controls are counted.
    if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_"_s))
      named << child->objectName();
  }
  // Fifteen is the fourteen widgets of controls_data plus the file chooser.
  QCOMPARE(named.size(), 15);
}

void MainWindowTest::window() {
  QCOMPARE(m_window->windowTitle(), u"Zantrel"_s);
  QCOMPARE(m_window->windowType(), Qt::Window);
  const Qt::WindowFlags flags = m_window->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
  // Minimise is on and maximise off, as the window's flags are built from layout::kWindow's two
  // switches.
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
  // No frame on this screen, so the client area is the whole 834 x 566, centred on 800 x 600.
  QCOMPARE(m_window->minimumSize(), QSize(834, 566));
  QCOMPARE(m_window->maximumSize(), QSize(834, 566));
  // Worked numbers: (800 − 834) / 2 = −17 and (600 − 566) / 2 = 17, which is CentredPosition with
  // no frame margins; fitToFrame then leaves the fixed size at 834 × 566.
  QCOMPARE(m_window->frameGeometry(), QRect(-17, 17, 834, 566));
  QVERIFY(m_window->windowIcon().availableSizes().contains(QSize(32, 32)));
}

void MainWindowTest::fixedFontAndStyle() {
  // 12 pixels, in the simplified-Chinese families before the desktop's.
  const QFont font = m_window->font();
  QCOMPARE(font.pixelSize(), 12);
  QCOMPARE(font.families(), QStringList({u"Noto Sans CJK SC"_s, u"WenQuanYi Micro Hei"_s,
                                         u"WenQuanYi Zen Hei"_s, u"AR PL UMing CN"_s})
                                << QApplication::font().families());
  // Every part of every control, down to the edit boxes' scroll bars, has the window's font and
  // style.
  for (const QWidget* part : m_window->findChildren<QWidget*>()) {
    QCOMPARE(part->font(), font);
    QCOMPARE(part->style(), m_window->style());
  }
}

void MainWindowTest::initialTexts() {
  QCOMPARE(box(Box::编辑框1), QByteArray());
  QCOMPARE(box(Box::编辑框2), QByteArray());
  // 91 = 37 + 2 + 52, the two lines and the CR LF between them, held in the box as code-page
  // bytes.
  QCOMPARE(kExampleList.size(), 91);
  QCOMPARE(box(Box::编辑框3), kExampleList);
  // Setting the example leaves the cursor at the start, so typing in the translation box goes in
  // front of the example.
  QCOMPARE(control<QtEditBox>(u"编辑框3"_s)->textCursor().position(), 0);
}

void MainWindowTest::controlsAreDrawnInTheirColours() {
  // The constructor fills the window with the palette's Button colour; both points lie outside
  // every group box. (830, 562) is past 分组框3's right edge at 824 and its bottom at 536, and (300,
  // 300) is in the gap between 296 and 304.
  const QColor face = QApplication::palette().color(QPalette::Button);
  const QImage window = m_window->grab().toImage();
  QCOMPARE(window.pixelColor(830, 562), face);  // below and right of every group box
  QCOMPARE(window.pixelColor(300, 300), face);  // between the lower two

  // Some red pixels in each label show that the layout's text colour reached the label's palette.
  QVERIFY(CountPixels(control(u"标签1"_s), QColor(255, 0, 0)) > 0);
  QVERIFY(CountPixels(control(u"标签2"_s), QColor(255, 0, 0)) > 0);

  // A thin black border around white.
  for (const QString& name : {u"编辑框1"_s, u"编辑框2"_s, u"编辑框3"_s}) {
    const QImage box = control(name)->grab().toImage();
    // At mid-height, column 0 is black and column 1 white, and likewise at the top, so the border
    // is one pixel wide on the left and top.
    QCOMPARE(box.pixelColor(0, box.height() / 2), QColor(Qt::black));
    QCOMPARE(box.pixelColor(1, box.height() / 2), QColor(Qt::white));
    QCOMPARE(box.pixelColor(box.width() / 2, 0), QColor(Qt::black));
    QCOMPARE(box.pixelColor(box.width() / 2, 1), QColor(Qt::white));
  }
}

void MainWindowTest::longLinesWrapOnlyInTheSourceBox_data() {
  QTest::addColumn<int>("box");
  QTest::addColumn<bool>("wraps");
  QTest::newRow("编辑框1") << int(Box::编辑框1) << true;
  QTest::newRow("编辑框2") << int(Box::编辑框2) << false;
  QTest::newRow("编辑框3") << int(Box::编辑框3) << false;
}

void MainWindowTest::longLinesWrapOnlyInTheSourceBox() {
  QFETCH(int, box);
  QFETCH(bool, wraps);
  QtEditBox& edit = m_window->box(Box(box));
  // 2000 letters with no space: the wrapping box must break inside the word to get more than one
  // screen line, and the others need a horizontal scroll range above zero.
  m_desktop->SetBoxText(Box(box), std::string(2000, 'w'));
  // Lets the layout and the scroll bars catch up with the new text before they are checked.
  QApplication::processEvents();
  QVERIFY(edit.verticalScrollBar()->isVisible());
  QCOMPARE(edit.horizontalScrollBar()->isVisible(), !wraps);
  QCOMPARE(edit.horizontalScrollBar()->maximum() > 0, !wraps);
  // The first block's layout counts screen lines, so more than one means the single text line was
  // wrapped for display.
  QCOMPARE(edit.document()->firstBlock().layout()->lineCount() > 1, wraps);
  // Wrapping is only on the screen: the text the user edits is still one line.
  edit.setFocus();
  edit.moveCursor(QTextCursor::End);
  QTest::keyClicks(&edit, u"x"_s);
  // Through the desktop the text is still one line: the 2000 letters and the typed x, with no
  // break added by wrapping.
  QCOMPARE(this->box(Box(box)), QByteArray(2000, 'w') + 'x');
}

void MainWindowTest::selectionStaysVisibleOnlyInTheTranslationBox() {
  // Each box paints the highlight while it has focus. Once focus leaves, only a box that keeps its
  // selection still paints it, and only the translation box does so.
  const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  for (const QString& name : {u"编辑框1"_s, u"编辑框2"_s, u"编辑框3"_s}) {
    auto* edit = control<QtEditBox>(name);
    edit->setPlainText(u"selected text"_s);
    edit->setFocus();
    edit->selectAll();
    QVERIFY(CountPixels(edit, highlight) > 0);
  }
  control(u"按钮1"_s)->setFocus();
  // Focus may move after setFocus returns, so the check retries until the button has it.
  QTRY_VERIFY(control(u"按钮1"_s)->hasFocus());
  QCOMPARE(CountPixels(control(u"编辑框1"_s), highlight), 0);
  QCOMPARE(CountPixels(control(u"编辑框2"_s), highlight), 0);
  QVERIFY(CountPixels(control(u"编辑框3"_s), highlight) > 0);
}

void MainWindowTest::tabOrder() {
  control(u"编辑框1"_s)->setFocus();
  QStringList forward;
  for (int i = 0; i < kTabOrder.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    forward << QApplication::focusWidget()->objectName();
  }
  // Nine Tabs from 编辑框1 visit the rest in order and wrap from 按钮4 back to 编辑框1.
  QCOMPARE(forward, kTabOrder.mid(1) << kTabOrder.first());

  QStringList backward;
  for (int i = 0; i < kTabOrder.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    backward << QApplication::focusWidget()->objectName();
  }
  // Shift+Tab walks the same chain backwards; the first press wraps from 编辑框1 to 按钮4.
  QCOMPARE(backward,
           (QStringList{u"按钮4"_s, u"按钮_导出"_s, u"按钮_导入"_s, u"按钮3"_s, u"按钮2"_s,
                        u"编辑框3"_s, u"按钮1"_s, u"编辑框2"_s, u"编辑框1"_s}));
}

void MainWindowTest::tabInsertsNoTab() {
  for (const Box box : {Box::编辑框1, Box::编辑框2, Box::编辑框3}) {
    QtEditBox& edit = m_window->box(box);
    edit.setFocus();
    QTest::keyClicks(&edit, u"ab"_s);
    const QByteArray before = this->box(box);
    // Tab must move focus out of the box and leave its text as it was; checking before also shows
    // that no tab character got in while typing.
    QTest::keyClick(&edit, Qt::Key_Tab);
    QVERIFY(!edit.hasFocus());
    QCOMPARE(this->box(box), before);
    QVERIFY(!before.contains('\t'));
  }
}

void MainWindowTest::escapeClosesTheWindowFromEveryControl_data() {
  QTest::addColumn<QString>("focus");
  for (const QString& name : kTabOrder)
    QTest::newRow(name.toUtf8().constData()) << name;
}

void MainWindowTest::escapeClosesTheWindowFromEveryControl() {
  QFETCH(QString, focus);
  QWidget* target = control(focus);
  target->setFocus();
  QTRY_VERIFY(target->hasFocus());
  // Only the translation box's typed list is kept from a stray Esc (see below).
  if (auto* edit = qobject_cast<QtEditBox*>(target); edit && focus != u"编辑框3"_s)
    QTest::keyClicks(edit, u"unsaved"_s);
  QTest::keyClick(target, Qt::Key_Escape);
  // m_window turns null once the window is deleted, which WA_DeleteOnClose does on closing, so
  // this proves destruction, not just hiding.
  QTRY_VERIFY(m_window.isNull());
  QCOMPARE(m_messages, QStringList());
}

void MainWindowTest::closingAsksWhileTheTypedListIsUnsaved_data() {
  QTest::addColumn<bool>("escape");  // else the close button, the window menu's Close or Alt+F4
  QTest::newRow("Esc") << true;
  QTest::newRow("closing the window") << false;
}

// An hour's typed list is not thrown away by one stray key: the window asks, No first.
void MainWindowTest::closingAsksWhileTheTypedListIsUnsaved() {
  QFETCH(bool, escape);
  // m_closer is stopped so the question box stays up for the scripted answer below.
  m_closer.stop();
  auto* list = control<QtEditBox>(u"编辑框3"_s);
  const auto closeAnswering = [&](QMessageBox::StandardButton answer) {
    // The answer is arranged before the close, because the question's modal loop does not return
    // until a button is clicked.
    WhenModal<QMessageBox>([answer](QMessageBox* box) {
      QCOMPARE(box->text(), u"翻译文本尚未导出，确定要关闭吗？"_s);
      QCOMPARE(box->windowTitle(), u"信息："_s);
      // No is the default button, so a stray Enter keeps the window and the typed list.
      QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
      box->button(answer)->click();
    });
    if (escape)
      QTest::keyClick(list, Qt::Key_Escape);
    else
      m_window->close();
  };
  list->setFocus();
  QTest::keyClicks(list, u"typed"_s);
  closeAnswering(QMessageBox::No);
  QVERIFY(!m_window.isNull());
  // The cursor started at 0, so the typed text stands in front of the example.
  QVERIFY(box(Box::编辑框3).startsWith("typed"));
  // The offscreen platform, unlike a window manager, gives the window no focus back.
  QApplication::setActiveWindow(m_window);
  QVERIFY(QTest::qWaitForWindowActive(m_window));
  closeAnswering(QMessageBox::Yes);
  QTRY_VERIFY(m_window.isNull());
}

// What was imported or exported last is saved; so is the example the window starts with.
void MainWindowTest::aSavedListClosesAtOnce() {
  auto* list = control<QtEditBox>(u"编辑框3"_s);
  list->setFocus();
  QTest::keyClicks(list, u"typed"_s);
  // The export's save dialog answers with list.txt, and exporting marks the box's list as saved,
  // so the Esc that follows closes at once.
  m_desktop->dialogAnswers = {{path("list.txt")}};
  click(u"按钮_导出"_s);
  QTest::keyClick(list, Qt::Key_Escape);
  QTRY_VERIFY(m_window.isNull());
  QCOMPARE(m_messages, QStringList());

  // A new window in a new folder, so list.txt is written there first and then imported.
  init();
  QVERIFY(WriteWholeFile(path("list.txt"), "\"a\"---\"b\""));
  list = control<QtEditBox>(u"编辑框3"_s);
  list->setFocus();
  QTest::keyClicks(list, u"typed"_s);
  m_desktop->dialogAnswers = {{path("list.txt")}};
  click(u"按钮_导入"_s);
  // Typed and taken back: the same text as imported.
  list->moveCursor(QTextCursor::End);
  QTest::keyClicks(list, u"x"_s);
  // The x is taken back, so the box again holds exactly what was imported and the close asks
  // nothing.
  QTest::keyClick(list, Qt::Key_Backspace);
  QTest::keyClick(list, Qt::Key_Escape);
  QTRY_VERIFY(m_window.isNull());
  QCOMPARE(m_messages, QStringList());
}

void MainWindowTest::escapeInADialogClosesOnlyTheDialog_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("dialog");
  // 按钮1 with an empty source box has nothing to extract and shows a message box.
  QTest::newRow("message box") << u"按钮1"_s << u"QMessageBox"_s;  // nothing to extract
  QTest::newRow("file dialog") << u"按钮_导入"_s << u"QFileDialog"_s;
}

void MainWindowTest::escapeInADialogClosesOnlyTheDialog() {
  QFETCH(QString, button);
  QFETCH(QString, dialog);
  // The real services this time, with their modal dialogs, which nothing else closes.
  m_closer.stop();
  // The scripted window is replaced by one built on the real services, so the buttons open Qt's
  // own message box and file dialog.
  delete m_window;
  m_window = new MainWindow(QtDesktopFactory("/opt/zantrel"));
  m_window->show();
  QApplication::setActiveWindow(m_window);
  QVERIFY(QTest::qWaitForWindowActive(m_window));

  QString closed;
  QTimer poll;
  // A modal dialog's exec blocks click() until the dialog closes; the 10 ms timer runs inside that
  // dialog's loop and finds it as the active modal widget.
  connect(&poll, &QTimer::timeout, &poll, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
      return;
    poll.stop();
    closed = QString::fromLatin1(modal->metaObject()->className());
    // Dialogs size themselves to their text: they keep the desktop's font and style.
    if (modal->font() == m_window->font() || modal->style() == m_window->style())
      closed += u" in the window's font or style"_s;
    QTest::keyClick(modal, Qt::Key_Escape);
    // If Esc left the dialog open, it is closed here so that click() returns.
    if (modal->isVisible())
      modal->close();
  });
  poll.start(10);
  click(button);
  QCOMPARE(closed, dialog);
  QVERIFY(!m_window.isNull());
  QVERIFY(m_window->isVisible());
  // The cancelled import leaves the example in the translation box.
  QCOMPARE(ToBytes(m_window->box(Box::编辑框3).boxText()), kExampleList);
}

void MainWindowTest::enterInAnEditBoxStartsALine() {
  auto* edit = control<QtEditBox>(u"编辑框1"_s);
  edit->setFocus();
  QTest::keyClicks(edit, u"a"_s);
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, u"b"_s);
  QVERIFY(edit->hasFocus());
  // "a", Return, "b" gives the 4 bytes a, CR, LF, b: a typed line break is CR LF in the box.
  QCOMPARE(box(Box::编辑框1), QByteArray("a\r\nb"));
}

void MainWindowTest::buttonsIgnoreEnterAndClickOnSpace_data() {
  QTest::addColumn<QString>("button");
  for (const QString& name : kTabOrder) {
    if (name.startsWith(u"按钮"_s))
      QTest::newRow(name.toUtf8().constData()) << name;
  }
}

void MainWindowTest::buttonsIgnoreEnterAndClickOnSpace() {
  QFETCH(QString, button);
  QWidget* target = control(button);
  target->setFocus();
  QTRY_VERIFY(target->hasFocus());
  // Buttons are not auto-default and none is the default button, so neither Return nor keypad
  // Enter clicks them.
  QTest::keyClick(target, Qt::Key_Return);
  QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
  // Every button's command leaves at least one message, dialog, copy or shell request, so a zero
  // count means nothing ran, and Space must raise it.
  QCOMPARE(actions(), std::size_t{0});
  QVERIFY(target->hasFocus());
  QTest::keyClick(target, Qt::Key_Space);
  QVERIFY(actions() > 0);
}

void MainWindowTest::extractButtonListsTheQuotedStrings() {
  setBox(Box::编辑框1, "say(\"你好\")\r\nx = \"a\" + \"b\"");
  click(u"按钮1"_s);
  // Each quoted string of the source in order, one per line with CR LF, converted to the code
  // page.
  QCOMPARE(box(Box::编辑框2), ToBytes(Utf8ToAnsi("你好\r\na\r\nb")));
  QVERIFY(m_desktop->messages.empty());

  // Nothing quoted: the extracted box keeps its list and the user is told.
  setBox(Box::编辑框1, "no quotes");
  click(u"按钮1"_s);
  // A failed extraction keeps the previous list and adds exactly one message.
  QCOMPARE(box(Box::编辑框2), ToBytes(Utf8ToAnsi("你好\r\na\r\nb")));
  QCOMPARE(m_desktop->messages.size(), std::size_t{1});
}

void MainWindowTest::copyButtonsCopyTheWholeBox_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("box");
  QTest::newRow("按钮2") << u"按钮2"_s << int(Box::编辑框2);
  QTest::newRow("按钮3") << u"按钮3"_s << int(Box::编辑框3);
}

void MainWindowTest::copyButtonsCopyTheWholeBox() {
  QFETCH(QString, button);
  QFETCH(int, box);
  setBox(Box::编辑框2, "extracted\r\n第二行\r\n");
  setBox(Box::编辑框3, "\"a\"---\"甲\"");
  QtEditBox& edit = m_window->box(Box(box));
  // Only bytes 1 to 3 are selected, to show that the copy takes the whole box rather than the
  // selection.
  QTextCursor partly = edit.textCursor();
  partly.setPosition(1);
  partly.setPosition(3, QTextCursor::KeepAnchor);
  edit.setTextCursor(partly);
  const QByteArray whole = this->box(Box(box));
  const auto copied = [] {
    const QString text = QGuiApplication::clipboard()->text();
    return ToBytes(Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                   static_cast<std::size_t>(text.size()))));
  };
  // The clipboard starts with other text, so an unchanged clipboard fails the comparison.
  QGuiApplication::clipboard()->setText(u"not copied"_s);
  click(button);
  QCOMPARE(copied(), whole);

  // An empty box empties the clipboard.
  m_desktop->SetBoxText(Box(box), "");
  click(button);
  QCOMPARE(copied(), QByteArray());
}

void MainWindowTest::extractedBoxMenuKeepsTheVisibleStringsUndoably_data() {
  QTest::addColumn<int>("reason");
  QTest::newRow("right click") << int(QContextMenuEvent::Mouse);
  QTest::newRow("menu key") << int(QContextMenuEvent::Keyboard);
}

void MainWindowTest::extractedBoxMenuKeepsTheVisibleStringsUndoably() {
  QFETCH(int, reason);
  setBox(Box::编辑框1, "var a = dict[\"Gold\"];\r\nSay(\"hello world\");\r\nvar m = \"MainMenu\";");
  // Lone line breaks of the box's own, a line of no string of the source typed in, and the
  // box's lines in another order than the source's.
  const Text before = Utf8ToAnsi("MainMenu\nhello world\r加一行\r\nGold");
  m_desktop->SetBoxText(Box::编辑框2, before);
  QtEditBox& edit = m_window->box(Box::编辑框2);
  QString offered;
  // The menu runs its own loop inside sendEvent; the zero-time timer fires in that loop, reads the
  // last item's text, closes the menu and then triggers the item.
  QTimer::singleShot(0, this, [&offered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
      return;
    const QList<QAction*> actions = menu->actions();
    offered = actions.back()->text();
    menu->close();
    actions.back()->trigger();
  });
  const QPoint at(10, 10);
  QContextMenuEvent event(QContextMenuEvent::Reason(reason), at, edit.viewport()->mapToGlobal(at));
  // A click reaches the box through its viewport, the menu key the box itself, as Qt sends them.
  QWidget* const target = reason == QContextMenuEvent::Mouse ? edit.viewport() : &edit;
  QApplication::sendEvent(target, &event);
  QCOMPARE(offered, u"只保留玩家可见的字符串"_s);
  // MainMenu and Gold go, as the message's 2 says. MainMenu takes its LF with it, and Gold, the
  // last line, has no break of its own, so the CR LF before it stays: hello world, CR, 加一行, CR,
  // LF.
  QCOMPARE(box(Box::编辑框2), ToBytes(Utf8ToAnsi("hello world\r加一行\r\n")));
  using Message = testing::FakeDesktop::Message;
  const std::vector<Message> said = {
      {Utf8ToAnsi("已去掉 2 行代码字符串，可用 Ctrl+Z 撤销。"), 0, Text(kDefaultCaption)}};
  QVERIFY(m_desktop->messages == said);

  edit.setFocus();
  // One Ctrl+Z brings back the exact text, with its mixed breaks, so the whole change was a single
  // undoable edit.
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(box(Box::编辑框2), ToBytes(before));
}

void MainWindowTest::importAndExportRoundTripTheExample() {
  // One answer per dialog, in the order the dialogs open: export's save first, then import's open.
  m_desktop->dialogAnswers = {{path("list.txt")}, {path("list.txt")}};
  click(u"按钮_导出"_s);
  // In the system's encoding: UTF-8 in the tests' locale.
  QCOMPARE(file("list.txt"), ToBytes(AnsiToUtf8(View(kExampleList))));

  QtEditBox& edit = m_window->box(Box::编辑框3);
  edit.setFocus();
  QTest::keyClicks(&edit, u"changed"_s);
  QVERIFY(box(Box::编辑框3) != kExampleList);
  click(u"按钮_导入"_s);
  QCOMPARE(box(Box::编辑框3), kExampleList);
  // The fake desktop records each dialog's kind in order, so this also proves that import did not
  // open a second dialog.
  QCOMPARE(m_desktop->dialogs, (std::vector{DialogKind::Save, DialogKind::Open}));
  QVERIFY(m_desktop->messages.empty());
}

void MainWindowTest::cancelledImportAndExportChangeNothing() {
  QVERIFY(WriteWholeFile(path("kept"), "earlier"));
  // The dialogs start on an existing file, and an empty answer cancels, so neither the import
  // reads kept nor the export overwrites it.
  m_desktop->dialogFileName = path("kept");
  m_desktop->dialogAnswers = {{}, {}};
  click(u"按钮_导入"_s);
  click(u"按钮_导出"_s);
  QCOMPARE(m_desktop->dialogs, (std::vector{DialogKind::Open, DialogKind::Save}));
  QCOMPARE(box(Box::编辑框3), kExampleList);
  QCOMPARE(file("kept"), QByteArray("earlier"));
  QVERIFY(m_desktop->messages.empty());
}

void MainWindowTest::unreadableImportAndUnwritableExportAreReported() {
  m_desktop->dialogAnswers = {{path("missing")}};
  click(u"按钮_导入"_s);
  QCOMPARE(box(Box::编辑框3), kExampleList);

  QVERIFY(WriteWholeFile(path("locked"), "earlier"));
  // The file is left readable by its owner only, so the export's attempt to write it fails.
  QVERIFY(QFile::setPermissions(m_folder->filePath(u"locked"_s), QFileDevice::ReadOwner));
  m_desktop->dialogAnswers = {{path("locked")}};
  click(u"按钮_导出"_s);
  QCOMPARE(file("locked"), QByteArray("earlier"));

  // The plain C locale's words for the causes.
  using Message = testing::FakeDesktop::Message;
  // Both failures are stop messages under the default caption, with the path and the system's
  // cause in parentheses.
  const std::vector<Message> expected = {{ConcatText({Utf8ToAnsi("无法读取文件："), path("missing"),
                                                      Utf8ToAnsi("（No such file or directory）")}),
                                          kStyleStop, Text(kDefaultCaption)},
                                         {ConcatText({Utf8ToAnsi("无法写入文件："), path("locked"),
                                                      Utf8ToAnsi("（Permission denied）")}),
                                          kStyleStop, Text(kDefaultCaption)}};
  QVERIFY(m_desktop->messages == expected);
}

void MainWindowTest::localiseButtonWritesAndOpensTheResult() {
  setBox(Box::编辑框1, "say(\"this 's an example\")\r\nsay(\"EVERY ROW IS IN THIS FORMAT\")");
  const QByteArray source = box(Box::编辑框1);
  click(u"按钮4"_s);
  // The program directory is the test's folder, so the result file is read back through file() by
  // its bare name.
  const Text result = ResultFilePath(m_desktop->ProgramDirectory());
  // The example list's two pairs replace both quoted strings, and the result is written in UTF-8,
  // the system encoding here.
  QCOMPARE(file("替代翻译完成.txt"),
           ToBytes(AnsiToUtf8(Utf8ToAnsi("say(\"这是一个例子\")\r\nsay(\"每一行都是这种格式\")"))));
  const std::vector<testing::FakeDesktop::ShellRequest> opened = {
      {kShellOpen, result, std::nullopt, std::nullopt, kShowNormal}};
  QVERIFY(m_desktop->shellRequests == opened);
  // The result goes only to the file and the shell's open request; the source and translation
  // boxes are left as they were.
  QCOMPARE(box(Box::编辑框1), source);
  QCOMPARE(box(Box::编辑框3), kExampleList);
}

void MainWindowTest::commandsRunUnderTheBusyCursor_data() {
  QTest::addColumn<QString>("button");
  for (const QString& button :
       {u"按钮1"_s, u"按钮2"_s, u"按钮3"_s, u"按钮_导入"_s, u"按钮_导出"_s, u"按钮4"_s})
    QTest::newRow(button.toUtf8().constData()) << button;
}

// The window does not answer while a command runs, which on a big source takes a while.
void MainWindowTest::commandsRunUnderTheBusyCursor() {
  QFETCH(QString, button);
  setBox(Box::编辑框1, "say(\"this 's an example\")");
  QVERIFY(WriteWholeFile(path("list.txt"), View(kExampleList)));
  m_desktop->dialogAnswers = {{path("list.txt")}};
  std::vector<Qt::CursorShape> cursors;
  // The fake desktop calls this on every box access, so the shapes record the cursor while the
  // command works; at least one access is required.
  m_desktop->onBoxAccess = [&cursors] { cursors.push_back(Cursor()); };
  click(button);
  m_desktop->onBoxAccess = nullptr;
  QVERIFY(!cursors.empty());
  QCOMPARE(cursors, std::vector<Qt::CursorShape>(cursors.size(), Qt::WaitCursor));
  // The override is gone afterwards, so each command's BusyCursor restores the cursor when it
  // ends.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void MainWindowTest::qtsOwnTextsFollowTheSystemsLanguage() {
  // The buttons of message boxes and the file dialogs around the Chinese window.
  const auto ok = [] { return QCoreApplication::translate("QPlatformTheme", "OK"); };
  // With no translator installed, Qt's own texts are English.
  QCOMPARE(ok(), u"OK"_s);
  {
    // The translator lives only in this block; the English OK after it shows that destroying it
    // removes it again.
    const std::unique_ptr<QTranslator> chinese = InstallQtTranslations(QLocale(u"zh_CN"_s));
    QVERIFY2(chinese, "Qt's translations are installed with the program's packages");
    QCOMPARE(ok(), u"确定"_s);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), u"打开"_s);
  }
  QCOMPARE(ok(), u"OK"_s);
}

// Drops what `data` holds on the box at the start of its second line.
void Drop(QtEditBox& box, const QMimeData& data) {
  // The point is the start of the second line, or the document's start when there is only one
  // line; cursorRect is in viewport coordinates, so the events go to the viewport.
  const QPoint at = box.cursorRect(box.document()->findBlockByNumber(1).isValid()
                                       ? QTextCursor(box.document()->findBlockByNumber(1))
                                       : QTextCursor(box.document()))
                        .center();
  // The drag enter comes first, as in a real drag, so that the box accepts the drag before the
  // drop arrives.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box.viewport(), &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box.viewport(), &drop);
}

void MainWindowTest::droppedFilesAreImportedOrLoaded() {
  const Text list = path("译文.txt");
  // UTF-8 with LF, from a Linux editor.
  QVERIFY(WriteWholeFile(list, "\"a\"---\"\xE4\xBD\xA0\"\n"));
  QMimeData listFile;
  listFile.setUrls({QUrl::fromLocalFile(m_folder->filePath(u"译文.txt"_s))});
  // The drop also carries the path as text, so the box must prefer the file over the text.
  listFile.setText(m_folder->filePath(u"译文.txt"_s));  // as file managers add
  Drop(m_window->box(Box::编辑框3), listFile);
  QCOMPARE(box(Box::编辑框3), ToBytes(Utf8ToAnsi("\"a\"---\"你\"\n")));
  // The dialogs start from the dropped list.
  QCOMPARE(m_window->fileChooser().fileName(), list);

  QVERIFY(WriteWholeFile(path("mod.cs"), "Say(\"a\");\nEnd\rX"));
  QMimeData sourceFile;
  // Only the first file is loaded and /other is ignored. The source box turns the LF into CR LF
  // and keeps the lone CR: Say("a"); CR LF End CR X.
  sourceFile.setUrls(
      {QUrl::fromLocalFile(m_folder->filePath(u"mod.cs"_s)), QUrl::fromLocalFile(u"/other"_s)});
  Drop(m_window->box(Box::编辑框1), sourceFile);
  QCOMPARE(box(Box::编辑框1), "Say(\"a\");\r\nEnd\rX"_ba);

  // The extracted strings' box does nothing with a file, not even show its address.
  setBox(Box::编辑框2, "kept");
  Drop(m_window->box(Box::编辑框2), sourceFile);
  QCOMPARE(box(Box::编辑框2), "kept"_ba);

  // Unlike the source box, an import keeps the file's LF and lone CR as they are.
  Drop(m_window->box(Box::编辑框3), sourceFile);  // not a list, but imported as the user asked
  QCOMPARE(box(Box::编辑框3), "Say(\"a\");\nEnd\rX"_ba);
  QVERIFY(m_desktop->messages.empty());
  QMimeData missing;
  missing.setUrls({QUrl::fromLocalFile(m_folder->filePath(u"gone.txt"_s))});
  Drop(m_window->box(Box::编辑框3), missing);
  // A missing file gives one message and leaves the box as it was.
  QCOMPARE(m_desktop->messages.size(), 1u);
  QCOMPARE(box(Box::编辑框3), "Say(\"a\");\nEnd\rX"_ba);
}

void MainWindowTest::droppedTextIsInsertedAsAPaste() {
  setBox(Box::编辑框1, "one\rtwo");
  QMimeData text;
  text.setText(u"new\n"_s);
  Drop(m_window->box(Box::编辑框1), text);
  // "one\rtwo" has two lines, so the drop lands before two. The dropped "new\n" arrives as a
  // paste, its LF becoming CR LF, giving one CR new CR LF two.
  QCOMPARE(box(Box::编辑框1), "one\rnew\r\ntwo"_ba);
}

// A text holds no zero character: a paste, typed or dropped, ends at one, and says where and how
// many bytes of UTF-8 it left out, as a file read into a box does.
void MainWindowTest::aPasteEndsAtAZeroCharacterAndSaysSo() {
  const auto told = [](const char* utf8) {
    return testing::FakeDesktop::Message{Utf8ToAnsi(utf8), kStyleStop, Text(kDefaultCaption)};
  };
  QtEditBox& source = m_window->box(Box::编辑框1);
  source.setFocus();
  QGuiApplication::clipboard()->setText(u"x = \"中\";"_s + QChar(0) + u"tail"_s);
  source.paste();
  // Worked numbers: x = "中"; is 10 bytes of UTF-8 (4 + 1 + 3 + 1 + 1), so the zero stands at byte
  // 10 and "tail", 4 bytes, is left out, as the first message says.
  QCOMPARE(box(Box::编辑框1), ToBytes(Utf8ToAnsi("x = \"中\";")));

  setBox(Box::编辑框3, "kept");
  QMimeData text;
  text.setText(QString(QChar(0)) + u"all of it"_s);
  Drop(m_window->box(Box::编辑框3), text);
  // A zero in front of everything cuts the paste to nothing, so the box keeps its text and the
  // message counts the 9 bytes of "all of it".
  QCOMPARE(box(Box::编辑框3), "kept"_ba);
  QVERIFY(m_desktop->messages ==
          (std::vector{told("粘贴的文本在第 10 个字节处有空字符，其后的 4 个字节未载入："),
                       told("粘贴的文本在第 0 个字节处有空字符，其后的 9 个字节未载入：")}));
}

}  // namespace zantrel

// QTEST_MAIN creates the application and runs every private slot in declaration order, each
// data-driven one once per row, with init and cleanup around each.
QTEST_MAIN(zantrel::MainWindowTest)
#include "main_window_test.moc"
