// The edit box's side of long lines: the breaks between pieces it shows, which nothing that leaves
// the box holds, and the quick wrap that a long word typed or pasted turns on.
#include "desktop/qt_edit_box.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <vector>

#include "desktop/edit_box_long_lines.h"

namespace zantrel {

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

std::vector<int> QtEditBox::pieceBreaksIn(int from, int to) const {
  std::vector<int> breaks;
  if (!m_showsPieces)
    return breaks;
  for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
    const int end = block.position() + block.length() - 1;
    if (end >= to)
      break;
    if (block.next().charFormat().objectType() == detail::kPieceBreak)
      breaks.push_back(end);
  }
  return breaks;
}

// The layout follows every change, so a long word that the user pastes is wrapped the quick way.
void QtEditBox::wrapLongWordsAround(int position, int added) {
  if (added == 0 || wordWrapMode() == QTextOption::WrapAnywhere)
    return;
  QTextCursor around(document());
  around.setPosition(std::max(0, position - detail::kLongestWordWrapped));
  around.setPosition(
      std::min(document()->characterCount() - 1, position + added + detail::kLongestWordWrapped),
      QTextCursor::KeepAnchor);
  if (detail::HasLongWord(around.selectedText()))
    setWordWrapMode(QTextOption::WrapAnywhere);
}

}  // namespace zantrel
