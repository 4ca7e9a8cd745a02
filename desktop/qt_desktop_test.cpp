// moc cannot read the desktop interface's names, which are not ASCII, and needs nothing from it.
#ifndef Q_MOC_RUN
#include "desktop/qt_desktop.h"
#endif

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#ifndef Q_MOC_RUN
#include "desktop/busy_cursor.h"
#include "desktop/edit_box_long_lines.h"
#include "desktop/opener.h"
#include "desktop/qt_edit_box.h"
#include "desktop/qt_file_chooser.h"
#include "desktop/testing/qt_test_support.h"
#include "files/path_bytes.h"
#include "text/code_page.h"
#endif

using namespace Qt::StringLiterals;

namespace zantrel {
namespace {

using testing::ToBytes;
using testing::View;
using testing::WhenModal;

QByteArray Ansi(std::string_view utf8) {
  return QByteArray::fromStdString(Utf8ToAnsi(utf8));
}

// Types a path into the file dialog's name field and presses its Open or Save button. The field
// must have the focus, as it has for a user: otherwise the file selected before stays selected.
void ConfirmName(QFileDialog* dialog, const QString& path) {
  auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  name->setFocus();
  QTRY_VERIFY(name->hasFocus());
  name->setText(path);
  static_cast<QDialog*>(dialog)->accept();
}

// Stands in for the desktop's opener, xdg-open, on PATH for one scope: a script that writes the
// bytes of the path it is given to a file, then does what `then` says (a shell command, such as
// "exit 3" or "sleep 10").
class FakeOpener {
 public:
  explicit FakeOpener(const QByteArray& then = "exit 0") : m_path(qgetenv("PATH")) {
    QFile script(m_folder.filePath(u"xdg-open"_s));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho $$ > '" + m_folder.filePath(u"pid"_s).toUtf8() +
                 "'\nprintf '%s' \"$1\" > '" + m_folder.filePath(u"opened"_s).toUtf8() + "'\n" +
                 then + "\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    qputenv("PATH", m_folder.path().toUtf8() + ":" + m_path);
  }
  ~FakeOpener() { qputenv("PATH", m_path); }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // The path the opener was given, once it has started; nothing before.
  [[nodiscard]] std::optional<QByteArray> opened() const {
    QFile file(m_folder.filePath(u"opened"_s));
    if (!file.open(QIODevice::ReadOnly))
      return std::nullopt;
    return file.readAll();
  }
  [[nodiscard]] pid_t pid() const {
    QFile file(m_folder.filePath(u"pid"_s));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
  }

 private:
  QTemporaryDir m_folder;
  QByteArray m_path;
};

}  // namespace

class QtDesktopTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void boxGivesBackWhatWasSet_data();
  void boxGivesBackWhatWasSet();
  void boxShowsTheSetTextFromItsBeginning();
  void afterAnEditTheBoxGivesWhatItShows_data();
  void afterAnEditTheBoxGivesWhatItShows();
  void aZeroTheEditorHoldsIsDropped();
  void aPasteKeepsTheBytesAroundIt_data();
  void aPasteKeepsTheBytesAroundIt();
  void aWholePasteLeavesNothingToUndo();
  void theBusyCursorShowsExceptWhileTheUserIsAsked();
  void largeTextsKeepEveryByte();
  void aLongWordWrapsQuickly_data();
  void aLongWordWrapsQuickly();
  void aLongLineKeepsItsBytes_data();
  void aLongLineKeepsItsBytes();
  void whereALongLineIsCut_data();
  void whereALongLineIsCut();
  void anEditBesideABreakBetweenPieces_data();
  void anEditBesideABreakBetweenPieces();
  void aPasteBesideALongLineKeepsTheBytes_data();
  void aPasteBesideALongLineKeepsTheBytes();
  void aCopyHasNoLineBreakBetweenPieces();

  void showMessage_data();
  void showMessage();
  void messageCaptionAndText();

  void chooseFileRemembersTheLastConfirmedPath();
  void openTakesOnlyAnExistingFile();
  void saveAsksBeforeReplacing();

  void programDirectoryIsTheOneGiven();

  void copyToClipboardReplacesEverything_data();
  void copyToClipboardReplacesEverything();

  void openWithShell_data();
  void openWithShell();
  void anOpenerThatFailsIsAFailure_data();
  void anOpenerThatFailsIsAFailure();

 private:
  QWidget* m_window = nullptr;
  std::array<QtEditBox*, 3> m_boxes{};
  QtFileChooser* m_chooser = nullptr;
  std::unique_ptr<QtDesktop> m_desktop;
};

void QtDesktopTest::init() {
  m_window = new QWidget;
  for (std::size_t i = 0; i < m_boxes.size(); ++i) {
    m_boxes[i] = new QtEditBox(m_window);
    m_boxes[i]->setGeometry(0, static_cast<int>(i) * 100, 300, 90);
  }
  m_chooser = new QtFileChooser(m_window);
  m_desktop = std::make_unique<QtDesktop>(m_boxes, *m_chooser, "/opt/zantrel");
  m_window->resize(300, 300);
  m_window->show();
  QApplication::setActiveWindow(m_window);
  QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void QtDesktopTest::cleanup() {
  m_desktop.reset();
  delete m_window;
}

void QtDesktopTest::boxGivesBackWhatWasSet_data() {
  QTest::addColumn<QByteArray>("set");
  QTest::addColumn<QByteArray>("expected");
  const auto same = [](const char* name, const QByteArray& bytes) {
    QTest::newRow(name) << bytes << bytes;
  };
  same("empty", "");
  same("CR LF", "a\r\nb");
  same("lone CR", "a\rb");
  same("lone LF", "a\nb");
  same("LF CR", "a\n\rb");
  same("only line breaks", "\r\n\n\r\r\n");
  same("ends in CR LF", "a\r\n");
  same("tab", "a\tb");
  same("Chinese", Ansi("这是一个例子"));
  same("no-break space", Ansi("a\u00A0b"));
  same("line and paragraph separators", Ansi("a\u2028b\u2029c"));
  same("invalid bytes", "\x80\xFF\x81\x20z");
  same("lead byte at the end", "ab\xB0");
  QTest::newRow("a zero byte ends the text") << QByteArray("ab\0cd", 5) << QByteArray("ab");
}

void QtDesktopTest::boxGivesBackWhatWasSet() {
  QFETCH(QByteArray, set);
  QFETCH(QByteArray, expected);
  // Each box gets its own variant, so that a mix-up of the boxes shows.
  const Box boxes[] = {Box::编辑框1, Box::编辑框2, Box::编辑框3};
  for (const Box box : boxes)
    m_desktop->SetBoxText(box, View(QByteArray::number(static_cast<int>(box)) + set));
  for (const Box box : boxes)
    QCOMPARE(ToBytes(m_desktop->GetBoxText(box)),
             QByteArray::number(static_cast<int>(box)) + expected);
}

void QtDesktopTest::boxShowsTheSetTextFromItsBeginning() {
  QtEditBox& box = *m_boxes[0];
  box.setPlainText(QString(u"line\n"_s).repeated(500));
  box.moveCursor(QTextCursor::End);
  QVERIFY(box.verticalScrollBar()->value() > 0);
  m_desktop->SetBoxText(Box::编辑框1, View(QByteArray("new\r\n").repeated(500)));
  QCOMPARE(box.textCursor().position(), 0);
  QCOMPARE(box.verticalScrollBar()->value(), 0);
}

void QtDesktopTest::afterAnEditTheBoxGivesWhatItShows_data() {
  QTest::addColumn<QByteArray>("set");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QByteArray>("expected");
  QTest::newRow("lone CR") << QByteArray("a\rb") << int(Qt::Key_X) << 0 << QByteArray("a\r\nbx");
  QTest::newRow("lone LF") << QByteArray("a\nb") << int(Qt::Key_X) << 0 << QByteArray("a\r\nbx");
  QTest::newRow("paragraph separator")
      << Ansi("a\u2029b") << int(Qt::Key_X) << 0 << QByteArray("a\r\nbx");
  QTest::newRow("CR LF and Chinese")
      << Ansi("一\r\n二") << int(Qt::Key_X) << 0 << Ansi("一\r\n二x");
  QTest::newRow("no-break space") << Ansi("a\u00A0b") << int(Qt::Key_X) << 0 << Ansi("a\u00A0bx");
  QTest::newRow("line separator") << Ansi("a\u2028b") << int(Qt::Key_X) << 0 << Ansi("a\u2028bx");
  QTest::newRow("invalid bytes") << QByteArray("\x80\xFF|") << int(Qt::Key_X) << 0
                                 << QByteArray("\x80\xFF|x");
  QTest::newRow("Enter") << QByteArray("ab") << int(Qt::Key_Return) << 0 << QByteArray("ab\r\n");
  QTest::newRow("keypad Enter") << QByteArray("ab") << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                << QByteArray("ab\r\n");
  QTest::newRow("Shift+Enter") << QByteArray("ab") << int(Qt::Key_Return) << int(Qt::ShiftModifier)
                               << QByteArray("ab\r\n");
  QTest::newRow("Backspace") << QByteArray("a\rb") << int(Qt::Key_Backspace) << 0
                             << QByteArray("a\r\n");
}

void QtDesktopTest::afterAnEditTheBoxGivesWhatItShows() {
  QFETCH(QByteArray, set);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QByteArray, expected);
  QtEditBox& box = *m_boxes[1];
  m_desktop->SetBoxText(Box::编辑框2, View(set));
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&box, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框2)), expected);
  // What was read is not kept past the next edit.
  QTest::keyClick(&box, Qt::Key_Y);
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框2)), expected + "y");
}

void QtDesktopTest::aZeroTheEditorHoldsIsDropped() {
  m_desktop->SetBoxText(Box::编辑框1, "ab");
  m_boxes[0]->moveCursor(QTextCursor::End);
  m_boxes[0]->insertPlainText(QString(u"c\0d"_s));
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框1)), QByteArray("abcd"));
}

// Line breaks in a box text, counted as the box shows them: CR LF, a lone CR and a lone LF each
// make one.
int LineBreaks(const QByteArray& text) {
  return int(text.count('\n') + text.count('\r') - text.count("\r\n"));
}

void QtDesktopTest::aPasteKeepsTheBytesAroundIt_data() {
  QTest::addColumn<QByteArray>("set");
  QTest::addColumn<bool>("edited");  // typed an x at the end before the paste
  QTest::addColumn<int>("from");     // the selection the paste replaces, in editor positions
  QTest::addColumn<int>("to");       // -1: to the end
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QByteArray>("expected");
  QTest::newRow("into an empty box")
      << QByteArray() << false << 0 << -1 << u"a\rb\nc\r\nd"_s << QByteArray("a\rb\r\nc\r\nd");
  QTest::newRow("over the whole text")
      << QByteArray("old\nx") << false << 0 << -1 << u"n\re\n"_s << QByteArray("n\re\r\n");
  QTest::newRow("between lone line breaks")
      << QByteArray("a\rb\nc") << false << 2 << 2 << u"X\nY"_s << QByteArray("a\rX\r\nYb\nc");
  QTest::newRow("over a lone CR") << QByteArray("a\rb\nc") << false << 1 << 3 << u"Z"_s
                                  << QByteArray("aZ\nc");
  QTest::newRow("a CR pasted before a lone LF stays a line of its own")
      << QByteArray("a\nb") << false << 1 << 1 << u"x\r"_s << QByteArray("ax\r\n\nb");
  QTest::newRow("after a character outside the BMP")
      << Ansi("一\r😀\nb") << false << 4 << 4 << u"z"_s << Ansi("一\r😀z\nb");
  QTest::newRow("invalid bytes around it")
      << QByteArray("\x80\xFF|\n") << false << 3 << 3 << u"p"_s << QByteArray("\x80\xFF|p\n");
  QTest::newRow("a paste ends at a zero character")
      << QByteArray("ab") << false << 2 << 2 << u"c\0d"_s << QByteArray("abc");
  QTest::newRow("after an edit, CR LF where the box showed a line break")
      << QByteArray("a\rb") << true << 0 << 0 << u"p\rq"_s << QByteArray("p\rqa\r\nbx");
}

// A paste changes only what it puts in: the rest of the box keeps its bytes, and so does the
// pasted text, but for a lone LF, which becomes the box's CR LF.
void QtDesktopTest::aPasteKeepsTheBytesAroundIt() {
  QFETCH(QByteArray, set);
  QFETCH(bool, edited);
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(QString, pasted);
  QFETCH(QByteArray, expected);
  QtEditBox& box = *m_boxes[0];
  m_desktop->SetBoxText(Box::编辑框1, View(set));
  box.setFocus();
  if (edited) {
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_X);
  }
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(from);
  cursor.setPosition(to < 0 ? box.document()->characterCount() - 1 : to, QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
  QGuiApplication::clipboard()->setText(pasted);
  box.paste();
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框1)), expected);
  QCOMPARE(box.document()->blockCount(), LineBreaks(expected) + 1);
  // The caret follows the pasted text, which ends at a zero character and in which CR LF is one
  // editor position.
  const QString put = pasted.first(pasted.contains(u'\0') ? pasted.indexOf(u'\0') : pasted.size());
  QCOMPARE(box.textCursor().position(), from + int(put.size() - put.count(u"\r\n"_s)));
}

// Set whole, the pasted text leaves nothing to undo: the editor's undo would otherwise have to
// rebuild the whole earlier document.
void QtDesktopTest::aWholePasteLeavesNothingToUndo() {
  QtEditBox& box = *m_boxes[0];
  m_desktop->SetBoxText(Box::编辑框1, "a\rb");
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_X);
  box.selectAll();
  QGuiApplication::clipboard()->setText(u"c\nd"_s);
  box.paste();
  QVERIFY(!box.document()->isUndoAvailable());
  QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框1)), QByteArray("c\r\nd"));
}

// A paste may take seconds; a message box or the file dialog asks the user in the middle of a
// command, and shows the normal cursor meanwhile.
void QtDesktopTest::theBusyCursorShowsExceptWhileTheUserIsAsked() {
  const auto cursor = [] {
    const QCursor* shown = QGuiApplication::overrideCursor();
    return shown != nullptr ? shown->shape() : Qt::ArrowCursor;
  };
  std::vector<Qt::CursorShape> seen;
  QtEditBox& box = *m_boxes[0];
  connect(box.document(), &QTextDocument::contentsChange, this, [&] { seen.push_back(cursor()); });
  QGuiApplication::clipboard()->setText(u"pasted"_s);
  box.paste();
  QVERIFY(!seen.empty());
  QCOMPARE(seen, std::vector(seen.size(), Qt::WaitCursor));
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

  seen.clear();
  {
    const BusyCursor busy;
    WhenModal<QMessageBox>([&](QMessageBox* message) {
      seen.push_back(cursor());
      message->accept();
    });
    m_desktop->ShowMessage("text", kStyleOk, std::nullopt);
    seen.push_back(cursor());
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      seen.push_back(cursor());
      dialog->reject();
    });
    QVERIFY(!m_desktop->ChooseFile(DialogKind::Open));
    seen.push_back(cursor());
  }
  QCOMPARE(seen, (std::vector{Qt::ArrowCursor, Qt::WaitCursor, Qt::ArrowCursor, Qt::WaitCursor}));
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void QtDesktopTest::largeTextsKeepEveryByte() {
  // A real mod source can run to tens of megabytes; anything quadratic would not finish here.
  QByteArray line = "\"string\" = " + Ansi("字符串") + "\xA0\r\n";
  const QByteArray big = line.repeated((8 << 20) / line.size());
  m_desktop->SetBoxText(Box::编辑框1, View(big));
  QCOMPARE(m_desktop->GetBoxText(Box::编辑框1).size(), static_cast<std::size_t>(big.size()));
  QVERIFY(ToBytes(m_desktop->GetBoxText(Box::编辑框1)) == big);

  m_boxes[0]->moveCursor(QTextCursor::End);
  m_boxes[0]->insertPlainText(u"x"_s);
  QVERIFY(ToBytes(m_desktop->GetBoxText(Box::编辑框1)) == big + "x");
}

void QtDesktopTest::aLongWordWrapsQuickly_data() {
  QTest::addColumn<bool>("pasted");
  QTest::newRow("set") << false;
  QTest::newRow("pasted") << true;
}

void QtDesktopTest::aLongWordWrapsQuickly() {
  // Wrapped at a word boundary, this would take minutes; a minified source is like this.
  QFETCH(bool, pasted);
  QtEditBox& box = *m_boxes[0];
  QCOMPARE(box.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  const QByteArray word(512 << 10, 'w');
  QElapsedTimer timer;
  timer.start();
  if (pasted) {
    m_desktop->SetBoxText(Box::编辑框1, "short words");
    box.insertPlainText(QString::fromLatin1(word));
  } else {
    m_desktop->SetBoxText(Box::编辑框1, View(word));
  }
  box.repaint();
  QVERIFY(box.document()->firstBlock().layout()->lineCount() > 1);
  QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
}

// The text of a box once it is edited: each line break, CR LF or a lone CR or LF, a CR LF.
QByteArray WithCrLfs(const QByteArray& text) {
  QByteArray result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      result += "\r\n";
      i += text[i] == '\r' && text.sliced(i).startsWith("\r\n") ? 1 : 0;
    } else {
      result += text[i];
    }
  }
  return result;
}

// The editor position of the first break between pieces, which ends the given line.
int PieceBreak(const QtEditBox& box, int line) {
  const QTextBlock piece = box.document()->findBlockByNumber(line);
  return piece.position() + piece.length() - 1;
}

void QtDesktopTest::aLongLineKeepsItsBytes_data() {
  QTest::addColumn<QByteArray>("set");
  const QByteArray word(3000, 'w');
  QTest::newRow("words between lone line breaks")
      << "a\rb\n" + QByteArray("word ").repeated(1000) + "\r\nc";
  QTest::newRow("one word") << word;
  QTest::newRow("Chinese") << Ansi("中文").repeated(2000);
  QTest::newRow("after CR LFs, a surrogate pair on every odd unit")
      << "x\r\ny\r\nz\r\na" + Ansi("😀").repeated(2000);
  QTest::newRow("surrogate pairs") << Ansi("😀").repeated(2000);
  QTest::newRow("long lines around a lone CR and LF") << word + "\r" + word + "\n" + word;
}

// A line too long for the editor to lay out quickly: the wrapping box shows it in pieces, and the
// breaks between them are in none of its texts.
void QtDesktopTest::aLongLineKeepsItsBytes() {
  QFETCH(QByteArray, set);
  QtEditBox& box = *m_boxes[0];
  m_boxes[1]->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_desktop->SetBoxText(Box::编辑框1, View(set));
  m_desktop->SetBoxText(Box::编辑框2, View(set));
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框1)), set);
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框2)), set);
  QCOMPARE(m_boxes[1]->document()->blockCount(), LineBreaks(set) + 1);
  QVERIFY(box.document()->blockCount() > LineBreaks(set) + 1);
  for (QTextBlock piece = box.document()->firstBlock(); piece.isValid(); piece = piece.next()) {
    QVERIFY(!piece.text().isEmpty());
    QVERIFY(!piece.text().back().isHighSurrogate());
  }

  box.setFocus();
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&box, Qt::Key_X);
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框1)), WithCrLfs(set) + "x");
}

void QtDesktopTest::whereALongLineIsCut_data() {
  const int piece = int(detail::kLongestPiece);
  const int sought = int(detail::kSpaceSought);
  const auto w = [](qsizetype n) { return QString(n, u'w'); };
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QList<int>>("starts");  // where each piece after a break starts, in the text
  QTest::addColumn<QList<int>>("breaks");  // each break's own position in the editor
  QTest::newRow("lines of a piece, between every kind of line break")
      << w(piece) + u'\r' + w(piece) + u'\n' + w(piece) + u"\r\n"_s + w(piece) + u'\u2029' +
             w(piece) + u'\uFDD0' + w(piece) + u'\uFDD1' + w(piece)
      << QList<int>() << QList<int>();
  QTest::newRow("one unit longer than a piece") << w(piece + 1) << QList{piece} << QList{piece};
  QTest::newRow("after a space among the units sought")
      << w(piece - 10) + u' ' + w(20) << QList{piece - 9} << QList{piece - 9};
  QTest::newRow("a space further back is not sought")
      << w(piece - sought - 1) + u' ' + w(sought + 10) << QList{piece} << QList{piece};
  QTest::newRow("before a surrogate pair, not inside it")
      << u'a' + QString::fromUtf8("😀").repeated(piece / 2) << QList{piece - 1} << QList{piece - 1};
  // In the editor a CR LF is one position, and each break before a cut one more.
  QTest::newRow("three pieces after CR LFs")
      << u"a\r\nb\r\n"_s + w(2 * piece + 1) << QList{6 + piece, 6 + 2 * piece}
      << QList{4 + piece, 5 + 2 * piece};
}

// The box's bytes cannot show where the pieces of a long line begin, as the breaks between them
// stand for nothing; a piece that begins in a word cuts it on the screen.
void QtDesktopTest::whereALongLineIsCut() {
  QFETCH(QString, shown);
  QFETCH(QList<int>, starts);
  QFETCH(QList<int>, breaks);
  QList<int> cutStarts;
  QList<int> cutBreaks;
  for (const detail::Cut& cut : detail::Cuts(shown)) {
    cutStarts.append(int(cut.at));
    cutBreaks.append(cut.position);
  }
  QCOMPARE(cutStarts, starts);
  QCOMPARE(cutBreaks, breaks);
}

void QtDesktopTest::anEditBesideABreakBetweenPieces_data() {
  QTest::addColumn<int>("from");  // the selection, in editor positions from the break
  QTest::addColumn<int>("to");
  QTest::addColumn<QKeySequence>("keys");
  QTest::addColumn<QByteArray>("typed");  // what the keys put in the text for the selection
  const QKeySequence enter(Qt::Key_Return);
  QTest::newRow("Delete at the end of a piece")
      << 0 << 0 << QKeySequence(Qt::Key_Delete) << QByteArray();
  QTest::newRow("Backspace at the start of the next")
      << 1 << 1 << QKeySequence(Qt::Key_Backspace) << QByteArray();
  QTest::newRow("Enter inside a piece") << -5 << -5 << enter << QByteArray("\r\n");
  QTest::newRow("Enter at the end of a piece") << 0 << 0 << enter << QByteArray("\r\n");
  QTest::newRow("Enter at the start of the next") << 1 << 1 << enter << QByteArray("\r\n");
  // The x takes the format of the break before it, but not the break's mark.
  QTest::newRow("Enter after a character typed in an empty piece")
      << 1 << 1 << QKeySequence(Qt::Key_Return, Qt::Key_Left, Qt::Key_X, Qt::Key_Return)
      << QByteArray("x\r\n\r\n");
  QTest::newRow("typed over the break") << -2 << 3 << QKeySequence(Qt::Key_X) << QByteArray("x");
  QTest::newRow("deleted with the characters around")
      << -2 << 3 << QKeySequence(Qt::Key_Delete) << QByteArray();
}

// The break stands for nothing: deleting it joins the pieces, a line break typed beside it is a
// CR LF like any other, and an undo puts it back as it was.
void QtDesktopTest::anEditBesideABreakBetweenPieces() {
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(QKeySequence, keys);
  QFETCH(QByteArray, typed);
  const QByteArray head = "a\rb\n";
  const QByteArray set = head + QByteArray(5000, 'w') + "\rc";
  QtEditBox& box = *m_boxes[0];
  m_desktop->SetBoxText(Box::编辑框1, View(set));
  const int pieces = box.document()->blockCount();
  const int pieceBreak = PieceBreak(box, 2);
  // Where a position beside the break is in the edited text, in which the break has no byte.
  const auto offset = [&](int relative) {
    return WithCrLfs(head).size() + pieceBreak - box.document()->findBlockByNumber(2).position() +
           (relative > 0 ? relative - 1 : relative);
  };
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(pieceBreak + from);
  cursor.setPosition(pieceBreak + to, QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
  box.setFocus();
  QTest::keySequence(&box, keys);
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框1)),
           WithCrLfs(set).replace(offset(from), offset(to) - offset(from), typed));

  for (int key = 0; key < keys.count(); ++key)
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框1)), WithCrLfs(set));
  QCOMPARE(box.document()->blockCount(), pieces);
}

void QtDesktopTest::aPasteBesideALongLineKeepsTheBytes_data() {
  QTest::addColumn<bool>("edited");  // typed an x at the start before the pastes
  QTest::newRow("as set") << false;
  QTest::newRow("after an edit") << true;
}

// In the box's bytes, a break between pieces stands for nothing, before and after the first edit.
void QtDesktopTest::aPasteBesideALongLineKeepsTheBytes() {
  QFETCH(bool, edited);
  QtEditBox& box = *m_boxes[0];
  const QByteArray set = "a\rb\n" + QByteArray(5000, 'w') + "\rc\nd";
  m_desktop->SetBoxText(Box::编辑框1, View(set));
  QByteArray expected = set;
  box.setFocus();
  if (edited) {
    QTest::keyClick(&box, Qt::Key_X);
    expected = "x" + WithCrLfs(set);
  }
  const auto paste = [&](int from, int to, const QString& text) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(text);
    box.paste();
  };
  // Over the break and a w on either side of it.
  const int pieceBreak = PieceBreak(box, 2);
  const int piece = pieceBreak - box.document()->findBlockByNumber(2).position();
  paste(pieceBreak - 1, pieceBreak + 2, u"Z"_s);
  expected.replace(expected.indexOf('w') + piece - 1, 2, "Z");
  // The c after the long line.
  const int c = int(box.document()->toRawText().lastIndexOf(u'c'));
  paste(c, c + 1, u"X\nY"_s);
  expected.replace(expected.lastIndexOf('c'), 1, "X\r\nY");
  QCOMPARE(ToBytes(m_desktop->GetBoxText(Box::编辑框1)), expected);
}

// What is copied (or dragged) out of the box has no line break where it shows a break between
// pieces, and has the others.
void QtDesktopTest::aCopyHasNoLineBreakBetweenPieces() {
  QtEditBox& box = *m_boxes[0];
  const QByteArray line = QByteArray("0123456789").repeated(500);
  m_desktop->SetBoxText(Box::编辑框1, View(line + "\r\nnext"));
  const int pieceBreak = PieceBreak(box, 0);
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(pieceBreak - 3);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
  box.copy();
  QCOMPARE(QGuiApplication::clipboard()->text(),
           QString::fromLatin1(line.sliced(pieceBreak - 3) + "\nnext"));
}

void QtDesktopTest::showMessage_data() {
  QTest::addColumn<int>("style");
  QTest::addColumn<int>("press");  // a standard button, or 0 for the Esc key
  QTest::addColumn<int>("icon");
  QTest::addColumn<int>("buttons");
  QTest::addColumn<int>("answer");
  using B = QMessageBox;
  QTest::newRow("0: OK, no icon") << 0 << int(B::Ok) << int(B::NoIcon) << int(B::Ok)
                                  << int(Answer::Ok);
  QTest::newRow("0, Esc") << 0 << 0 << int(B::NoIcon) << int(B::Ok) << int(Answer::Ok);
  QTest::newRow("16: stop icon, OK")
      << 16 << int(B::Ok) << int(B::Critical) << int(B::Ok) << int(Answer::Ok);
  QTest::newRow("OK, Cancel: Cancel")
      << 1 << int(B::Cancel) << int(B::NoIcon) << int(B::Ok | B::Cancel) << int(Answer::Cancel);
  QTest::newRow("Abort, Retry, Ignore: Abort")
      << 2 << int(B::Abort) << int(B::NoIcon) << int(B::Abort | B::Retry | B::Ignore)
      << int(Answer::Abort);
  QTest::newRow("Abort, Retry, Ignore: Ignore")
      << 0x32 << int(B::Ignore) << int(B::Warning) << int(B::Abort | B::Retry | B::Ignore)
      << int(Answer::Ignore);
  QTest::newRow("Yes, No, Cancel: Yes") << 0x23 << int(B::Yes) << int(B::Question)
                                        << int(B::Yes | B::No | B::Cancel) << int(Answer::Yes);
  QTest::newRow("Yes, No: No") << 0x44 << int(B::No) << int(B::Information) << int(B::Yes | B::No)
                               << int(Answer::No);
  QTest::newRow("Retry, Cancel: Retry")
      << 5 << int(B::Retry) << int(B::NoIcon) << int(B::Retry | B::Cancel) << int(Answer::Retry);
}

void QtDesktopTest::showMessage() {
  QFETCH(int, style);
  QFETCH(int, press);
  QFETCH(int, icon);
  QFETCH(int, buttons);
  QFETCH(int, answer);
  int shownIcon = -1;
  int shownButtons = -1;
  Qt::WindowModality modality = Qt::NonModal;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    shownIcon = box->icon();
    shownButtons = box->standardButtons();
    modality = box->windowModality();
    if (press == 0)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      box->button(static_cast<QMessageBox::StandardButton>(press))->click();
  });
  QCOMPARE(int(m_desktop->ShowMessage("text", style, std::nullopt)), answer);
  QCOMPARE(shownIcon, icon);
  QCOMPARE(shownButtons, buttons);
  QCOMPARE(modality, Qt::ApplicationModal);
}

void QtDesktopTest::messageCaptionAndText() {
  QString title;
  QString text;
  const auto read = [&](QMessageBox* box) {
    title = box->windowTitle();
    text = box->text();
    box->accept();
  };
  WhenModal<QMessageBox>(read);
  m_desktop->ShowMessage(Utf8ToAnsi("无法读取文件：<b>x</b>"), kStyleStop, std::nullopt);
  QCOMPARE(title, u"信息："_s);
  QCOMPARE(text, u"无法读取文件：<b>x</b>"_s);
  WhenModal<QMessageBox>(read);
  m_desktop->ShowMessage("text", kStyleOk, Utf8ToAnsi("标题"));
  QCOMPARE(title, u"标题"_s);

  // Markup would be read as rich text unless the box is told otherwise.
  WhenModal<QMessageBox>([](QMessageBox* box) {
    QCOMPARE(box->textFormat(), Qt::PlainText);
    box->accept();
  });
  m_desktop->ShowMessage("<b>x</b>", kStyleOk, std::nullopt);
}

void QtDesktopTest::chooseFileRemembersTheLastConfirmedPath() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QVERIFY(QDir(dir.path()).mkdir(u"译文"_s));
  const QString list = dir.filePath(u"译文/列表.txt"_s);
  QFile file(list);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();

  QString startedWith = u"not shown"_s;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    startedWith = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    ConfirmName(dialog, list);
  });
  QVERIFY(m_desktop->ChooseFile(DialogKind::Open));
  QCOMPARE(ToBytes(m_desktop->DialogFileName()), Ansi(list.toStdString()));
  QCOMPARE(startedWith, QString());

  // A cancelled save dialog starts with the opened file and leaves the name alone.
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    startedWith = dialog->selectedFiles().value(0);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QVERIFY(!m_desktop->ChooseFile(DialogKind::Save));
  QCOMPARE(startedWith, list);
  QCOMPARE(ToBytes(m_desktop->DialogFileName()), Ansi(list.toStdString()));

  // A name typed without an extension gets none.
  const QString bare = dir.filePath(u"译文/新列表"_s);
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    startedWith = dialog->selectedFiles().value(0);
    ConfirmName(dialog, bare);
  });
  QVERIFY(m_desktop->ChooseFile(DialogKind::Save));
  QCOMPARE(startedWith, list);
  QCOMPARE(ToBytes(m_desktop->DialogFileName()), Ansi(bare.toStdString()));

  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    startedWith = dialog->selectedFiles().value(0);
    dialog->reject();
  });
  QVERIFY(!m_desktop->ChooseFile(DialogKind::Open));
  QCOMPARE(startedWith, bare);
}

void QtDesktopTest::openTakesOnlyAnExistingFile() {
  QTemporaryDir dir;
  const QString missing = dir.filePath(u"missing.txt"_s);
  bool warned = false;
  bool stillOpen = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      warned = true;
      box->accept();
    });
    ConfirmName(dialog, missing);
    stillOpen = dialog->isVisible();
    dialog->reject();
  });
  QVERIFY(!m_desktop->ChooseFile(DialogKind::Open));
  QVERIFY(warned);
  QVERIFY(stillOpen);
  QCOMPARE(ToBytes(m_desktop->DialogFileName()), QByteArray());
}

void QtDesktopTest::saveAsksBeforeReplacing() {
  QTemporaryDir dir;
  const QString existing = dir.filePath(u"list.txt"_s);
  QFile file(existing);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();

  // Declining keeps the dialog open; agreeing confirms the file.
  for (const auto agree : {QMessageBox::No, QMessageBox::Yes}) {
    bool asked = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      WhenModal<QMessageBox>([&](QMessageBox* box) {
        asked = true;
        box->button(agree)->click();
      });
      ConfirmName(dialog, existing);
      if (dialog->isVisible())
        dialog->reject();
    });
    QCOMPARE(m_desktop->ChooseFile(DialogKind::Save), agree == QMessageBox::Yes);
    QVERIFY(asked);
  }
  QCOMPARE(ToBytes(m_desktop->DialogFileName()), Ansi(existing.toStdString()));
}

void QtDesktopTest::programDirectoryIsTheOneGiven() {
  QCOMPARE(m_desktop->ProgramDirectory(), Text("/opt/zantrel"));
}

void QtDesktopTest::copyToClipboardReplacesEverything_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("expected");
  QTest::newRow("empty") << QByteArray() << QString();
  QTest::newRow("CR LF kept, nothing added") << QByteArray("a\r\nb\r\n") << u"a\r\nb\r\n"_s;
  QTest::newRow("Chinese") << Ansi("这是一个例子") << u"这是一个例子"_s;
}

void QtDesktopTest::copyToClipboardReplacesEverything() {
  QFETCH(QByteArray, text);
  QFETCH(QString, expected);
  auto* earlier = new QMimeData;
  earlier->setHtml(u"<b>earlier</b>"_s);
  earlier->setData(u"application/x-earlier"_s, "1");
  QGuiApplication::clipboard()->setMimeData(earlier);

  m_desktop->CopyToClipboard(View(text));
  const QMimeData* now = QGuiApplication::clipboard()->mimeData();
  QVERIFY(now->hasText());
  QCOMPARE(now->text(), expected);
  QCOMPARE(now->formats(), QStringList{u"text/plain"_s});
}

void QtDesktopTest::openWithShell_data() {
  QTest::addColumn<int>("operation");
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QByteArray>("directory");  // empty: none given
  QTest::addColumn<QByteArray>("opened");     // the opener's argument; empty: nothing opened
  const QByteArray result = Ansi("/srv/z/替代翻译完成.txt");
  const QByteArray resultPath = u"/srv/z/替代翻译完成.txt"_s.toUtf8();
  QTest::newRow("open") << 4 << result << QByteArray() << resultPath;
  QTest::newRow("default action") << 0 << result << QByteArray() << resultPath;
  QTest::newRow("edit") << 1 << result << QByteArray() << resultPath;
  QTest::newRow("explore") << 2 << QByteArray("/srv/z") << QByteArray() << "/srv/z"_ba;
  QTest::newRow("find") << 3 << result << QByteArray() << QByteArray();
  QTest::newRow("print") << 5 << result << QByteArray() << QByteArray();
  QTest::newRow("relative, in the given directory")
      << 4 << QByteArray("a.txt") << Ansi("/srv/目录") << u"/srv/目录/a.txt"_s.toUtf8();
  QTest::newRow("relative, in the current directory")
      << 4 << QByteArray("a.txt") << QByteArray() << QDir::current().filePath(u"a.txt"_s).toUtf8();
  QTest::newRow("a folder named in GBK bytes")
      << 4 << QByteArray::fromStdString(PathFromFileSystem("/srv/\xD6\xD0/a b.txt")) << QByteArray()
      << "/srv/\xD6\xD0/a b.txt"_ba;
  QTest::newRow("no file") << 4 << QByteArray() << QByteArray() << QByteArray();
}

void QtDesktopTest::openWithShell() {
  QFETCH(int, operation);
  QFETCH(QByteArray, file);
  QFETCH(QByteArray, directory);
  QFETCH(QByteArray, opened);
  const FakeOpener opener;
  bool failed = false;
  m_desktop->OpenWithShell(
      operation, View(file), std::nullopt,
      directory.isEmpty() ? std::nullopt : std::optional<std::string_view>(View(directory)),
      kShowNormal, [&failed] { failed = true; });
  if (opened.isEmpty()) {
    QVERIFY(failed);
    QTest::qWait(100);
    QCOMPARE(opener.opened(), std::nullopt);
  } else {
    QTRY_COMPARE(opener.opened(), std::optional<QByteArray>(opened));
    QTest::qWait(100);
    QVERIFY(!failed);
  }
}

// The opener starts, finds no program for the file or fails on its own, and says so only by its
// exit status; one that runs its editor in the foreground has opened the file.
void QtDesktopTest::anOpenerThatFailsIsAFailure_data() {
  QTest::addColumn<QByteArray>("then");
  QTest::addColumn<bool>("failed");
  QTest::newRow("exits with 3") << "exit 3"_ba << true;
  QTest::newRow("exits with 0") << "exit 0"_ba << false;
  QTest::newRow("ends by a signal") << "kill -9 $$"_ba << true;
  QTest::newRow("still runs after the verdict") << "sleep 30"_ba << false;
}

void QtDesktopTest::anOpenerThatFailsIsAFailure() {
  QFETCH(QByteArray, then);
  QFETCH(bool, failed);
  const FakeOpener opener(then);
  int failures = 0;
  m_desktop->OpenWithShell(kShellOpen, "/srv/result.txt", std::nullopt, std::nullopt, kShowNormal,
                           [&failures] { ++failures; });
  QCOMPARE(failures, 0);  // not before the opener has run
  QTRY_VERIFY(opener.pid() > 0);
  const pid_t pid = opener.pid();
  if (then.startsWith("sleep")) {
    QTest::qWait(static_cast<int>(kOpenerVerdict.count()) + 300);
    QCOMPARE(failures, 0);
    // Neither the verdict nor the window's end stops the opener, nor waits for it.
    m_desktop.reset();
    QCOMPARE(::kill(pid, 0), 0);
    ::kill(pid, SIGKILL);
    return;
  }
  // Ended and reaped, which the watch does as soon as it sees it end.
  QTRY_VERIFY(::kill(pid, 0) != 0);
  QTest::qWait(50);
  QCOMPARE(failures, failed ? 1 : 0);
}

}  // namespace zantrel

QTEST_MAIN(zantrel::QtDesktopTest)
#include "qt_desktop_test.moc"
