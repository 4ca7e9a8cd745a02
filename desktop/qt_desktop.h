// The desktop services on Qt: the window's three edit boxes, message boxes, the file dialog
// component, the clipboard and the desktop's default opener.
#pragma once

#include <array>
#include <memory>

#include "desktop/desktop.h"

class QObject;

namespace zantrel {

class QtEditBox;
class QtFileChooser;

class QtDesktop final : public Desktop {
 public:
  // The boxes in the order of Box; they and the chooser must outlive this object.
  QtDesktop(std::array<QtEditBox*, 3> boxes, QtFileChooser& fileChooser, Text programDirectory);
  ~QtDesktop() override;

  const Text& GetBoxText(Box box) override;
  void SetBoxText(Box box, std::string_view text) override;
  void ReplaceBoxTextUndoably(Box box, std::string_view text) override;

  // Application-modal and without an owner. The style's low four bits choose the buttons (OK; OK,
  // Cancel; Abort, Retry, Ignore; Yes, No, Cancel; Yes, No; Retry, Cancel), the next four the icon
  // (16 stop, 32 question, 48 exclamation, 64 information), and 0x100 makes the second button the
  // default. The box, like the file dialog, shows the normal cursor while a command shows the busy
  // one.
  Answer ShowMessage(std::string_view text, int style,
                     std::optional<std::string_view> caption) override;

  bool ChooseFile(DialogKind kind) override;
  Text DialogFileName() override;

  Text ProgramDirectory() override;
  // The encoding of the locale's character set, which Qt sets from the environment at start-up.
  FileEncoding SystemEncoding() override;

  // A Linux desktop knows one thing to do with a document: open it with its program, which its
  // opener, xdg-open, picks. "open", "edit", "explore" and the default action all do that (for a
  // folder, a file manager opens); "find" and "print" have no counterpart and fail. A relative
  // file is taken from the given directory, else from the current one. The parameters and the
  // window mode cannot be passed to the program that the desktop picks, and are not used. The
  // opener fails when it cannot start, or ends with an error within kOpenerVerdict; it is not
  // waited for, and outlives this object.
  void OpenWithShell(int operation, std::string_view file,
                     std::optional<std::string_view> parameters,
                     std::optional<std::string_view> directory, std::optional<int> windowMode,
                     std::function<void()> failed) override;

  void CopyToClipboard(std::string_view text) override;

 private:
  std::array<QtEditBox*, 3> m_boxes;
  QtFileChooser& m_fileChooser;
  Text m_programDirectory;
  std::unique_ptr<QObject> m_openers;  // owns the watches of the openers started
};

}  // namespace zantrel
