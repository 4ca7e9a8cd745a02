// How an edit box keeps very long lines quick to show: a wrapping box cuts them into pieces, and a
// box that holds a very long word wraps it anywhere.
#pragma once

#include <QString>
#include <QStringView>
#include <QTextFormat>

#include <vector>

class QTextDocument;

namespace zantrel::detail {

// Qt takes time that grows with the square of a word's length to wrap it at a word boundary: a
// few thousand characters without a space take milliseconds, a megabyte (a minified file) hours.
// A box that holds such a word wraps anywhere instead, which takes linear time.
inline constexpr int kLongestWordWrapped = 4096;

[[nodiscard]] bool HasLongWord(QStringView text);

// Qt lays out a line of its document whole, in time and memory that grow with the line: one line of
// a 10 MB minified source takes seconds and hundreds of megabytes to show, and a good part of that
// again at every blink of a caret in it. A box that wraps therefore shows a longer line than this
// as pieces of at most this many UTF-16 units, each a line of the editor's own, which wrap as the
// line would. What gives the pieces away is a short last visual line for each, and one more caret
// stop there.
inline constexpr qsizetype kLongestPiece = 2048;
static_assert(kLongestPiece < kLongestWordWrapped, "no piece needs the quick wrap");

// A piece ends after a space among its last units if it can, so that a word is neither cut in two
// on the screen nor only half selected by a double-click.
inline constexpr qsizetype kSpaceSought = 256;

// A break between pieces carries this object type in its character format (which Qt gives as the
// block character format of the line after it). The format goes with the break through Qt's edits,
// undo and redo, and Qt leaves the object type out of the format that a typed character or line
// break takes from its neighbour, so no other break comes to carry it. A break between pieces that
// the user deletes just joins them.
inline constexpr int kPieceBreak = QTextFormat::UserObject + 1;

struct Cut {
  qsizetype at;  // in the text: where the piece after the break starts
  int position;  // in the editor, once the cuts before it are made: the break's own position
};

// Where a wrapping box cuts the lines of `shown` that are longer than a piece. A surrogate pair is
// never cut, and no piece is empty.
[[nodiscard]] std::vector<Cut> Cuts(QStringView shown);

// Shows `shown` with its long lines cut into pieces.
void ShowInPieces(QTextDocument& document, const QString& shown, const std::vector<Cut>& cuts);

}  // namespace zantrel::detail
