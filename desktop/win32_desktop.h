// The desktop services on Win32: the window's three edit boxes, message boxes, the standard file
// dialogs, the clipboard and the shell. Every text crosses to the system as UTF-16.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "desktop/desktop.h"

namespace zantrel {

class Win32Desktop final : public Desktop {
 public:
  // Gives the control that is to show a text in a box: the box's own, or a new one in its place
  // where the text needs it to wrap otherwise than it does.
  using BoxFitter = std::function<HWND(Box box, std::wstring_view text)>;

  // The boxes in the order of Box; they and the window must outlive this object.
  Win32Desktop(HWND window, std::array<HWND, 3> boxes, Text programDirectory, BoxFitter fitBox);

  // The control that is to show `text` in the box, from now on the box's.
  HWND FitBox(Box box, std::wstring_view text);

  // The text as the box holds it, each line break CR LF; a line that merely wraps adds none. Until
  // the user edits a box, it gives back exactly the bytes it was last given, as the Linux window
  // does: bytes that the edit control would change (a lone LF) stay as they were.
  const Text& GetBoxText(Box box) override;
  void SetBoxText(Box box, std::string_view text) override;
  // The edit control's own undo gives back what the box held.
  void ReplaceBoxTextUndoably(Box box, std::string_view text) override;

  // Task-modal, without an owner; the style is Win32's own. The answer is translated from
  // Win32's button identifiers (IDYES is 6) to the program's answers (Yes is 5).
  Answer ShowMessage(std::string_view text, int style,
                     std::optional<std::string_view> caption) override;

  // The standard dialogs with no title, filter, folder or default extension. The name's buffer
  // holds the longest path the system knows, not MAX_PATH, which would cut a long one.
  bool ChooseFile(DialogKind kind) override;
  Text DialogFileName() override;
  // A list dropped on the translation box is the one the dialogs start from next.
  void SetDialogFileName(std::string_view path);

  Text ProgramDirectory() override;
  // The encoding of the system's ANSI code page.
  FileEncoding SystemEncoding() override;

  // ShellExecuteW, which tells at once whether the shell could act: a result of 32 or less (no
  // program is associated with the file, for example) calls `failed`.
  void OpenWithShell(int operation, std::string_view file,
                     std::optional<std::string_view> parameters,
                     std::optional<std::string_view> directory, std::optional<int> windowMode,
                     std::function<void()> failed) override;

  // As CF_UNICODETEXT, from which the system derives the other text formats.
  void CopyToClipboard(std::string_view text) override;

 private:
  HWND m_window;
  std::array<HWND, 3> m_boxes;
  BoxFitter m_fitBox;
  // What each box was last given, or last read from it.
  std::array<Text, 3> m_texts;
  Text m_programDirectory;
  std::wstring m_dialogFileName;
};

}  // namespace zantrel
