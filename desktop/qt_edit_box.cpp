#include "desktop/qt_edit_box.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string>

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
  setWordWrapMode(HasLongWord(shown) ? QTextOption::WrapAnywhere
                                     : QTextOption::WrapAtWordBoundaryOrAnywhere);
  {
    const QScopedValueRollback setting(m_setting, true);
    setPlainText(shown);
  }
  moveCursor(QTextCursor::Start);
  m_setText = std::move(bytes);
}

Text QtEditBox::boxText() const {
  if (m_setText)
    return *m_setText;
  // The raw text, not toPlainText(): that one turns a no-break space into a space.
  const QString shown = document()->toRawText();
  std::u16string text;
  text.reserve(static_cast<std::size_t>(shown.size() + document()->blockCount()));
  for (const QChar c : shown) {
    if (c == QChar::ParagraphSeparator) {
      text += u"\r\n";
    } else if (c != QChar::Null) {
      // A pasted U+0000 is dropped rather than cutting the text there: it shows as nothing, and
      // the user expects to get back everything that is on the screen.
      text += c.unicode();
    }
  }
  return Utf16ToAnsi(text);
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
  m_setText.reset();
  // The layout follows this signal, so a long word that the user pastes is wrapped the quick way.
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
