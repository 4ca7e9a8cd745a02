#include "desktop/qt_edit_box.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

#include <string>
#include <vector>

#include "desktop/edit_box_long_lines.h"
#include "desktop/edit_box_shown_text.h"
#include "desktop/qt_text.h"
#include "text/code_page.h"

namespace zantrel {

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
  const std::vector<detail::Cut> cuts = wraps ? detail::Cuts(shown) : std::vector<detail::Cut>();
  setWordWrapMode(wraps || !detail::HasLongWord(shown) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                       : QTextOption::WrapAnywhere);
  const QScopedValueRollback setting(m_setting, true);
  // The earlier bytes go before the document is built, which takes several times their room.
  m_text = std::move(bytes);
  // The document's own, not the editor's setPlainText: that one also gives the whole new text the
  // caret's character format, which a plain box does not need, and takes a tenth longer.
  if (cuts.empty())
    document()->setPlainText(shown);
  else
    detail::ShowInPieces(*document(), shown, cuts);
  m_showsPieces = !cuts.empty();
}

void QtEditBox::replaceBoxTextUndoably(std::string_view text) {
  Text bytes = BytesToText(text);
  Replaced before{document()->toRawText(), boxText()};
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(ToQString(bytes));
  m_replaced = std::move(before);
  m_text = std::move(bytes);
}

const Text& QtEditBox::boxText() const {
  if (!m_text) {
    // The raw text, not toPlainText(): that one turns a no-break space into a space.
    const QString shown = document()->toRawText();
    std::u16string text;
    text.reserve(static_cast<std::size_t>(shown.size() + document()->blockCount()));
    detail::AppendAsBoxText(text, shown, 0, pieceBreaksIn(0, static_cast<int>(shown.size())));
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

void QtEditBox::onContentsChange(int position, int /*removed*/, int added) {
  if (m_setting)
    return;
  m_text.reset();
  if (m_replaced && position == 0 && document()->characterCount() - 1 == m_replaced->shown.size() &&
      document()->toRawText() == m_replaced->shown)
    m_text = m_replaced->bytes;
  wrapLongWordsAround(position, added);
}

}  // namespace zantrel
