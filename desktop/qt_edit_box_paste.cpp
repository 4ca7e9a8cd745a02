// An edit box's paste, which is no edit that makes the box forget its bytes: the pasted text keeps
// its own but for a lone LF, which becomes the box's CR LF, and the rest of the box keeps them too.
#include "desktop/qt_edit_box.h"

#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

#include <string>
#include <vector>

#include "desktop/busy_cursor.h"
#include "desktop/edit_box_shown_text.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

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

}  // namespace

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
    const std::size_t start = detail::UnitAt(text, 0, 0, from, pieceBreaks);
    const std::size_t end = detail::UnitAt(text, start, from, to, pieceBreaks);
    // A pasted lone CR before the box's lone LF would join it into one line break, where the
    // box shows two.
    if (inserted.back() == u'\r' && end < text.size() && text[end] == u'\n')
      inserted += u'\n';
    text.replace(start, end - start, inserted);
  } else {
    const QString shown = document()->toRawText();
    detail::AppendAsBoxText(text, QStringView(shown).first(from), 0, pieceBreaks);
    text += inserted;
    detail::AppendAsBoxText(text, QStringView(shown).sliced(to), to, pieceBreaks);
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

}  // namespace zantrel
