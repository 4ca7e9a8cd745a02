// An edit box whose content is a Text: ANSI bytes with CR LF line breaks.
//
// The editor keeps Unicode lines, so it would change some bytes on the way through: a lone CR or
// LF becomes a line break, and bytes that are not valid ANSI have no character of their own. The
// box therefore keeps the bytes it was given and hands them back unchanged until the user edits
// it; from the first edit on, its text is what the user sees, every line break a CR LF. A paste is
// not such an edit: it turns a lone LF into CR LF, keeps CR LF and a lone CR as they came, and
// leaves the rest of the box's bytes as they were.
//
// A box that wraps shows a very long line as pieces, each a line of the editor's, which Qt shows
// far faster than the one line; the breaks between the pieces are no line breaks of the box's text,
// nor of what is copied or dragged out of it.
#pragma once

#include <QPlainTextEdit>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace zantrel {

class QtEditBox final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit QtEditBox(QWidget* parent = nullptr);

  // Replaces the whole content and shows it from its beginning. The text ends at a zero byte, as
  // every Text does.
  void setBoxText(std::string_view text);
  // Replaces the whole content as one edit that undo takes back, to the bytes held before.
  void replaceBoxTextUndoably(std::string_view text);
  // Valid until the content is next set, pasted or edited.
  [[nodiscard]] const Text& boxText() const;

  // Whether a selection stays highlighted while the box has no focus (by default it is hidden).
  void setSelectionKeptOnFocusLoss(bool keep);

 Q_SIGNALS:
  // A file was dropped on the box, whose path's bytes in the file system are given; what the box
  // does with it is its window's business. Dropped text that is no file is inserted as a paste.
  void fileDropped(const QByteArray& path);
  // A paste stopped at a zero character, `at` bytes of UTF-8 into the pasted text, and left out
  // the `after` bytes that followed it.
  void pasteCutAtZero(qsizetype at, qsizetype after);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Puts the text, which holds no zero character, in place of the selection.
  void pasteText(const QString& pasted);
  // Shows `shown` as the whole content, which stands for `bytes`.
  void showWhole(const QString& shown, Text bytes);
  void onContentsChange(int position, int removed, int added);
  void wrapLongWordsAround(int position, int added);
  // The editor positions in [from, to) of the breaks between pieces, in order.
  [[nodiscard]] std::vector<int> pieceBreaksIn(int from, int to) const;
  // Whether the drag holds a file, which the box then takes or refuses.
  bool answeredDraggedFile(QDragMoveEvent& event) const;
  [[nodiscard]] bool takesFiles() const;

  // The bytes of the content when they are known: as set or pasted, or as last read from the
  // editor. An edit forgets them, and the next read takes them from what the editor shows.
  mutable std::optional<Text> m_text;
  bool m_setting = false;
  // The content before the last undoable replace, as shown and as bytes: when an undo shows it
  // again, the bytes are those, not a reading of what the editor shows.
  struct Replaced {
    QString shown;
    Text bytes;
  };
  std::optional<Replaced> m_replaced;
  // Whether the content was last shown whole with a line cut into pieces: until it is next shown
  // whole, the editor may hold breaks between pieces, which only then need looking for.
  bool m_showsPieces = false;
};

}  // namespace zantrel
