// The edit box gives back exactly the bytes it was set to, and after an edit what it shows, each
// line break a CR LF: no more line breaks (none where it shows a long line in pieces), no zero
// byte.
//
// The first byte says how many times the rest is repeated (up to 8 KB, a few pieces), so that long
// lines come often.
#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "desktop/qt_edit_box.h"
#include "text/code_page.h"

namespace {

constexpr std::size_t kLongest = 8 << 10;

zantrel::QtEditBox* box = nullptr;

// What the box shows, as its text once edited: the editor makes one line break of CR LF, CR, LF,
// a paragraph separator and Qt's two frame markers.
zantrel::Text Shown(std::string_view text) {
  const std::u16string units = zantrel::AnsiToUtf16(text);
  std::u16string shown;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t c = units[i];
    if (c == u'\r' || c == u'\n' || c == u'\u2029' || c == u'\uFDD0' || c == u'\uFDD1') {
      shown += u"\r\n";
      i += c == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n' ? 1 : 0;
    } else {
      shown += c;
    }
  }
  return zantrel::Utf16ToAnsi(shown);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(*argc, *argv);
  static zantrel::QtEditBox editBox;
  box = &editBox;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string_view repeated(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t copies = std::max<std::size_t>(
      1, std::min<std::size_t>(data[0], kLongest / std::max<std::size_t>(repeated.size(), 1)));
  std::string bytes;
  for (std::size_t i = 0; i < copies; ++i)
    bytes += repeated;
  box->setBoxText(bytes);
  const std::string_view text = std::string_view(bytes).substr(0, bytes.find('\0'));
  if (box->boxText() != text)
    std::abort();
  const zantrel::Text shown = Shown(text);

  // A user's edit: type a character at the end and take it back.
  QTextCursor cursor = box->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("x"));
  cursor.deletePreviousChar();
  if (box->boxText() != shown)
    std::abort();

  // The break after the first line (or the first piece of a long line) deleted, then undone.
  if (box->document()->blockCount() > 1) {
    cursor.setPosition(box->document()->firstBlock().length() - 1);
    cursor.deleteChar();
    box->document()->undo();
    if (box->boxText() != shown)
      std::abort();
  }
  return 0;
}
