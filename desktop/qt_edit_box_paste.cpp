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

// The bytes of what a paste shows: a lone LF becomes CR LF, the box's own line break, while CR LF
// and a lone CR stay as they came (the editor shows each as one line break).
Text PastedBytes(QStringView shown) {
  return WithPastedLineBreaks(
      Utf16ToAnsi(std::u16string_view(shown.utf16(), static_cast<std::size_t>(shown.size()))));
}

}  // namespace

void QtEditBox::insertFromMimeData(const QMimeData* source) {
  const BusyCursor busy;
  if (!source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // A text holds no zero character: the paste ends at one, as a file read into a box does, and
  // the window says where, since what follows would silently be lost.
  QString pasted = source->text();
  const qsizetype zero = pasted.indexOf(QChar::Null);
  if (zero >= 0) {
    const auto after = pasted.sliced(zero + 1).toUtf8().size();
    pasted.truncate(zero);
    if (!pasted.isEmpty())
      pasteText(pasted);
    Q_EMIT pasteCutAtZero(pasted.toUtf8().size(), after);
    return;
  }
  if (!pasted.isEmpty())
    pasteText(pasted);
}

void QtEditBox::pasteText(const QString& pasted) {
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
