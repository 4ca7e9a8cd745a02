// The edit box gives back exactly the bytes it was set to, and after an edit a text with CR LF
// breaks and no zero byte.
#include <QApplication>
#include <QTextCursor>

#include <cstdlib>

#include "desktop/qt_edit_box.h"

namespace {

zantrel::QtEditBox* box = nullptr;

bool HasOnlyCrLfBreaks(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
      return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
      return false;
  }
  return true;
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
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  box->setBoxText(bytes);
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  if (box->boxText() != text)
    std::abort();

  // A user's edit: type a character at the end and take it back.
  QTextCursor cursor = box->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("x"));
  cursor.deletePreviousChar();
  const zantrel::Text edited = box->boxText();
  if (edited.find('\0') != zantrel::Text::npos || !HasOnlyCrLfBreaks(edited))
    std::abort();
  return 0;
}
