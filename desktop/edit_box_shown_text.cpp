/*
 * Maps between the editor's text and the box's UTF-16 text, treating each break in the sorted
 * `pieceBreaks` as a position that stands for no unit.
 */
#include "desktop/edit_box_shown_text.h"

#include <QChar>

#include <algorithm>

namespace zantrel::detail {

void AppendAsBoxText(std::u16string& text, QStringView shown, int position,
                     const std::vector<int>& pieceBreaks) {
  auto pieceBreak = std::lower_bound(pieceBreaks.begin(), pieceBreaks.end(), position);
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const QChar c = shown[i];
    if (c == QChar::ParagraphSeparator) {
      // For "ab", a separator, then "cd" shown from position 10, a break at 12 gives "abcd"; with
      // no breaks it gives "ab\r\ncd".
      if (pieceBreak != pieceBreaks.end() && *pieceBreak == position + i)
        ++pieceBreak;
      else
        text += u"\r\n";
    } else if (c != QChar::Null) {
      text += c.unicode();
    }
  }
}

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

}  // namespace zantrel::detail
