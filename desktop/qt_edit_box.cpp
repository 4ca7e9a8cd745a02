#include "desktop/qt_edit_box.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/busy_cursor.h"
#include "desktop/qt_text.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// Qt takes time that grows with the square of a word's length to wrap it at a word boundary: a
// few thousand characters without a space take milliseconds, a megabyte (a minified file) hours.
// A box that holds such a word wraps anywhere instead, which takes linear time.
constexpr int kLongestWordWrapped = 4096;

bool HasLongWord(QStringView text) {
  int run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run >= kLongestWordWrapped)
      return true;
  }
  return false;
}

// Qt lays out a line of its document whole, in time and memory that grow with the line: one line of
// a 10 MB minified source takes seconds and hundreds of megabytes to show, and a good part of that
// again at every blink of a caret in it. A box that wraps therefore shows a longer line than this
// as pieces of at most this many UTF-16 units, each a line of the editor's own, which wrap as the
// line would. What gives the pieces away is a short last visual line for each, and one more caret
// stop there.
constexpr qsizetype kLongestPiece = 2048;
static_assert(kLongestPiece < kLongestWordWrapped, "no piece needs the quick wrap");

// A piece ends after a space among its last units if it can, so that a word is neither cut in two
// on the screen nor only half selected by a double-click.
constexpr qsizetype kSpaceSought = 256;

// A break between pieces carries this object type in its character format (which Qt gives as the
// block character format of the line after it). The format goes with the break through Qt's edits,
// undo and redo, and Qt leaves the object type out of the format that a typed character or line
// break takes from its neighbour, so no other break comes to carry it. A break between pieces that
// the user deletes just joins them.
constexpr int kPieceBreak = QTextFormat::UserObject + 1;

struct Cut {
  qsizetype at;  // in the text: where the piece after the break starts
  int position;  // in the editor, once the cuts before it are made: the break's own position
};

// Where a wrapping box cuts the lines of `shown` that are longer than a piece. A surrogate pair is
// never cut, and no piece is empty. The text may be tens of megabytes: a character is tested
// against a line break (CR, LF and what else the editor makes one of) only when it might be one.
std::vector<Cut> Cuts(QStringView shown) {
  std::vector<Cut> cuts;
  const char16_t* const units = shown.utf16();
  qsizetype pieceStart = 0;
  qsizetype crLfs = 0;  // each is one editor position
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const char16_t unit = units[i];
    if ((unit <= u'\r' || unit >= u'\u2029') &&
        (unit == u'\n' || unit == u'\r' || unit == u'\u2029' || unit == u'\uFDD0' ||
         unit == u'\uFDD1')) {
      crLfs += unit == u'\n' && i > 0 && units[i - 1] == u'\r' ? 1 : 0;
      pieceStart = i + 1;
      continue;
    }
    if (i - pieceStart < kLongestPiece)
      continue;
    qsizetype at = i;
    for (qsizetype space = i - 1; space >= i - kSpaceSought; --space) {
      if (QChar::isSpace(units[space])) {
        at = space + 1;
        break;
      }
    }
    if (at == i && QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(units[i - 1]))
      --at;
    cuts.push_back({at, static_cast<int>(at - crLfs + static_cast<qsizetype>(cuts.size()))});
    pieceStart = at;
  }
  return cuts;
}

// Shows `shown` with its long lines cut into pieces.
void ShowInPieces(QTextDocument& document, const QString& shown, const std::vector<Cut>& cuts) {
  // The cuts are no edit of the user's: like setPlainText, they leave nothing to undo.
  const bool undoable = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  // One edit, or the editor would lay out the first long line whole before it is cut.
  cursor.beginEditBlock();
  document.setPlainText(shown);
  QTextCharFormat pieceBreak;
  pieceBreak.setObjectType(kPieceBreak);
  for (const Cut& cut : cuts) {
    cursor.setPosition(cut.position);
    cursor.insertBlock(QTextBlockFormat(), pieceBreak);
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undoable);
}

// What a paste shows: a zero character is dropped rather than cutting the text there. It shows as
// nothing, and the user expects everything that is on the screen. Without one, nothing is copied.
QString WithoutZeros(QString text) {
  if (text.contains(QChar::Null))
    text.remove(QChar::Null);
  return text;
}

// The bytes of what a paste shows: a lone LF becomes CR LF, the box's own line break, while CR LF
// and a lone CR stay as they came (the editor shows each as one line break).
Text PastedBytes(QStringView shown) {
  return WithPastedLineBreaks(
      Utf16ToAnsi(std::u16string_view(shown.utf16(), static_cast<std::size_t>(shown.size()))));
}

// The editor's text `shown`, which starts at the editor position `position`, as a box text in
// UTF-16: each paragraph separator a CR LF but a break between pieces (one of `pieceBreaks`), which
// is nothing, and a zero character dropped (see WithoutZeros).
void AppendAsBoxText(std::u16string& text, QStringView shown, int position,
                     const std::vector<int>& pieceBreaks) {
  auto pieceBreak = std::lower_bound(pieceBreaks.begin(), pieceBreaks.end(), position);
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const QChar c = shown[i];
    if (c == QChar::ParagraphSeparator) {
      if (pieceBreak != pieceBreaks.end() && *pieceBreak == position + i)
        ++pieceBreak;
      else
        text += u"\r\n";
    } else if (c != QChar::Null) {
      text += c.unicode();
    }
  }
}

// The offset in `text` of the document position `position`, counted from `unit`, which stands at
// the position `from`: the editor keeps each line break, CR LF or a lone CR or LF, as one position,
// and a break between pieces (one of `pieceBreaks`) as one that stands for no unit.
std::size_t UnitAt(std::u16string_view text, std::size_t unit, int from, int position,
                   const std::vector<int>& pieceBreaks) {
  auto pieceBreak = std::lower_bound(pieceBreaks.begin(), pieceBreaks.end(), from);
  for (; from < position && unit < text.size(); ++from) {
    if (pieceBreak != pieceBreaks.end() && *pieceBreak == from)
      ++pieceBreak;
    else
      unit += text[unit] == u'\r' && unit + 1 < text.size() && text[unit + 1] == u'\n' ? 2u : 1u;
  }
  return unit;
}

// The first local file among what is dragged, as the bytes the file system knows it by: taken from
// the URL's percent-encoding, which holds any byte, not from a QString, which does not.
std::optional<QByteArray> DraggedFile(const QMimeData* data) {
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile())
      return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  }
  return std::nullopt;
}

}  // namespace

QtEditBox::QtEditBox(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setTabChangesFocus(true);
  QPalette colours = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Base, Qt::white);
    colours.setColor(group, QPalette::Text, Qt::black);
  }
  setPalette(colours);
  setSelectionKeptOnFocusLoss(false);
  connect(document(), &QTextDocument::contentsChange, this, &QtEditBox::onContentsChange);
}

void QtEditBox::setBoxText(std::string_view text) {
  Text bytes = BytesToText(text);
  const QString shown = ToQString(bytes);
  showWhole(shown, std::move(bytes));
  moveCursor(QTextCursor::Start);
}

void QtEditBox::showWhole(const QString& shown, Text bytes) {
  // Cut into pieces, no line holds a word long enough to need the quick wrap; one pasted into part
  // of the box or typed turns it on again.
  const bool wraps = lineWrapMode() == WidgetWidth;
  const std::vector<Cut> cuts = wraps ? Cuts(shown) : std::vector<Cut>();
  setWordWrapMode(wraps || !HasLongWord(shown) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                               : QTextOption::WrapAnywhere);
  const QScopedValueRollback setting(m_setting, true);
  // The earlier bytes go before the document is built, which takes several times their room.
  m_text = std::move(bytes);
  // The document's own, not the editor's setPlainText: that one also gives the whole new text the
  // caret's character format, which a plain box does not need, and takes a tenth longer.
  if (cuts.empty())
    document()->setPlainText(shown);
  else
    ShowInPieces(*document(), shown, cuts);
  m_showsPieces = !cuts.empty();
}

const Text& QtEditBox::boxText() const {
  if (!m_text) {
    // The raw text, not toPlainText(): that one turns a no-break space into a space.
    const QString shown = document()->toRawText();
    std::u16string text;
    text.reserve(static_cast<std::size_t>(shown.size() + document()->blockCount()));
    AppendAsBoxText(text, shown, 0, pieceBreaksIn(0, static_cast<int>(shown.size())));
    m_text = Utf16ToAnsi(text);
  }
  return *m_text;
}

void QtEditBox::setSelectionKeptOnFocusLoss(bool keep) {
  // The editor paints the selection of an unfocused box in the inactive colours.
  QPalette colours = palette();
  const QPalette::ColorRole shownAs[] = {QPalette::Highlight, QPalette::HighlightedText};
  const QPalette::ColorRole hiddenAs[] = {QPalette::Base, QPalette::Text};
  for (std::size_t i = 0; i < 2; ++i) {
    colours.setColor(QPalette::Inactive, shownAs[i],
                     colours.color(QPalette::Active, keep ? shownAs[i] : hiddenAs[i]));
  }
  setPalette(colours);
}

void QtEditBox::keyPressEvent(QKeyEvent* event) {
  // Shift+Enter would insert a line separator: a break on the screen, but no CR LF in the text.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers().testFlag(Qt::ShiftModifier)) {
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text(), event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// What leaves the box has no line break where it shows a break between pieces.
QMimeData* QtEditBox::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  const int from = cursor.selectionStart();
  const std::vector<int> pieceBreaks = pieceBreaksIn(from, cursor.selectionEnd());
  if (pieceBreaks.empty())
    return QPlainTextEdit::createMimeDataFromSelection();
  // The plain text the editor would give, one character for each position; its other forms would
  // show the pieces as paragraphs.
  const QString plain = cursor.selection().toPlainText();
  QString text;
  text.reserve(plain.size());
  qsizetype piece = 0;
  for (const int pieceBreak : pieceBreaks) {
    text += QStringView(plain).sliced(piece, pieceBreak - from - piece);
    piece = pieceBreak - from + 1;
  }
  text += QStringView(plain).sliced(piece);
  auto* data = new QMimeData;
  data->setText(text);
  return data;
}

void QtEditBox::insertFromMimeData(const QMimeData* source) {
  const BusyCursor busy;
  const QString pasted = source->hasText() ? WithoutZeros(source->text()) : QString();
  if (pasted.isEmpty()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QTextCursor cursor = textCursor();
  const int from = cursor.selectionStart();
  const int to = cursor.selectionEnd();
  if (from == 0 && to == document()->characterCount() - 1) {
    // The whole content is replaced: setting it whole is many times faster than an edit.
    showWhole(pasted, PastedBytes(pasted));
    moveCursor(QTextCursor::End);
    return;
  }

  // The bytes around the paste stay as they were, lone line breaks included.
  std::u16string text;
  std::u16string inserted = AnsiToUtf16(PastedBytes(pasted));
  const std::vector<int> pieceBreaks = pieceBreaksIn(0, document()->characterCount() - 1);
  if (m_text) {
    text = AnsiToUtf16(*m_text);
    const std::size_t start = UnitAt(text, 0, 0, from, pieceBreaks);
    const std::size_t end = UnitAt(text, start, from, to, pieceBreaks);
    // A pasted lone CR before the box's lone LF would join it into one line break, where the
    // box shows two.
    if (inserted.back() == u'\r' && end < text.size() && text[end] == u'\n')
      inserted += u'\n';
    text.replace(start, end - start, inserted);
  } else {
    const QString shown = document()->toRawText();
    AppendAsBoxText(text, QStringView(shown).first(from), 0, pieceBreaks);
    text += inserted;
    AppendAsBoxText(text, QStringView(shown).sliced(to), to, pieceBreaks);
  }
  {
    const QScopedValueRollback setting(m_setting, true);
    cursor.insertText(pasted);
  }
  setTextCursor(cursor);
  m_text = Utf16ToAnsi(text);
  wrapLongWordsAround(from, static_cast<int>(pasted.size()));
  ensureCursorVisible();
}

void QtEditBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!answeredDraggedFile(*event))
    QPlainTextEdit::dragEnterEvent(event);
}

void QtEditBox::dragMoveEvent(QDragMoveEvent* event) {
  if (!answeredDraggedFile(*event))
    QPlainTextEdit::dragMoveEvent(event);
}

void QtEditBox::dropEvent(QDropEvent* event) {
  const std::optional<QByteArray> file = DraggedFile(event->mimeData());
  if (!file && event->source() != this && event->mimeData()->hasText()) {
    // Text from elsewhere is a paste at the drop point. The editor would insert it inside an edit
    // block, whose change arrives only after the paste has set the box's bytes, and would undo
    // them; a move inside the box stays the editor's, an edit like any other.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);  // takes the drop caret away
    setTextCursor(cursorForPosition(event->position().toPoint()));
    insertFromMimeData(event->mimeData());
    event->acceptProposedAction();
  } else if (!file) {
    QPlainTextEdit::dropEvent(event);
  } else if (takesFiles()) {
    event->acceptProposedAction();
    Q_EMIT fileDropped(*file);
  } else {
    event->ignore();
  }
}

std::vector<int> QtEditBox::pieceBreaksIn(int from, int to) const {
  std::vector<int> breaks;
  if (!m_showsPieces)
    return breaks;
  for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
    const int end = block.position() + block.length() - 1;
    if (end >= to)
      break;
    if (block.next().charFormat().objectType() == kPieceBreak)
      breaks.push_back(end);
  }
  return breaks;
}

// A box takes a dragged file when its window does something with one, and refuses it otherwise,
// rather than insert the file's address as text.
bool QtEditBox::answeredDraggedFile(QDragMoveEvent& event) const {
  if (!DraggedFile(event.mimeData()))
    return false;
  if (takesFiles())
    event.acceptProposedAction();
  else
    event.ignore();
  return true;
}

bool QtEditBox::takesFiles() const {
  return isSignalConnected(QMetaMethod::fromSignal(&QtEditBox::fileDropped));
}

void QtEditBox::onContentsChange(int position, int /*removed*/, int added) {
  if (m_setting)
    return;
  m_text.reset();
  wrapLongWordsAround(position, added);
}

// The layout follows every change, so a long word that the user pastes is wrapped the quick way.
void QtEditBox::wrapLongWordsAround(int position, int added) {
  if (added == 0 || wordWrapMode() == QTextOption::WrapAnywhere)
    return;
  QTextCursor around(document());
  around.setPosition(std::max(0, position - kLongestWordWrapped));
  around.setPosition(
      std::min(document()->characterCount() - 1, position + added + kLongestWordWrapped),
      QTextCursor::KeepAnchor);
  if (HasLongWord(around.selectedText()))
    setWordWrapMode(QTextOption::WrapAnywhere);
}

}  // namespace zantrel
