#include "desktop/edit_box_long_lines.h"

#include <QTextCursor>
#include <QTextDocument>

namespace zantrel::detail {

bool HasLongWord(QStringView text) {
  int run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run >= kLongestWordWrapped)
      return true;
  }
  return false;
}

// The text may be tens of megabytes: a character is tested against a line break (CR, LF and what
// else the editor makes one of) only when it might be one.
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

}  // namespace zantrel::detail
