// Everything the window's commands need from the window and the desktop, behind one interface: the
// three edit boxes, message boxes, the file dialog, the clipboard, the shell and the program's
// folder. Files are no desktop's business: the commands read and write them through the workflow,
// as the command line does. The window provides the real services; tests use FakeDesktop.
//
// Paths and texts are Texts in the ANSI code page; the implementation converts them where the
// platform needs another encoding.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "text/file_encoding.h"
#include "text/text.h"

namespace zantrel {

// The three edit boxes: source, extracted strings, translation list.
enum class Box { 编辑框1, 编辑框2, 编辑框3 };

// Message box styles the commands use.
inline constexpr int kStyleOk = 0;        // an OK button, no icon
inline constexpr int kStyleStop = 16;     // the stop icon and an OK button
inline constexpr int kStyleWarning = 48;  // the warning icon and an OK button
inline constexpr int kStyleYesNo = 4;     // Yes and No buttons
inline constexpr int kStyleSecondButtonDefault = 0x100;
// The default caption, "信息：", in the ANSI code page.
inline constexpr std::string_view kDefaultCaption = "\xD0\xC5\xCF\xA2\xA3\xBA";

// Answer codes of ShowMessage.
enum class Answer { Ok = 0, Cancel = 1, Abort = 2, Retry = 3, Ignore = 4, Yes = 5, No = 6 };

enum class DialogKind { Open = 0, Save = 1 };

// OpenWithShell's operation values and window modes, as the commands pass them.
inline constexpr int kShellOpen = 4;
inline constexpr int kShowNormal = 2;

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The box's whole text with CR LF line breaks. A source box holds tens of megabytes, so the
  // text is lent, not copied: it stays valid until the box's text is next set or edited.
  [[nodiscard]] virtual const Text& GetBoxText(Box box) = 0;
  // Replaces the box's whole text; the box shows it from the beginning.
  virtual void SetBoxText(Box box, std::string_view text) = 0;
  // Replaces the box's whole text as one edit of the user's: the box's undo (Ctrl+Z) gives back
  // the bytes it held before, exactly.
  virtual void ReplaceBoxTextUndoably(Box box, std::string_view text) = 0;

  // A modal message box; the caption is kDefaultCaption unless one is given.
  virtual Answer ShowMessage(std::string_view text, int style,
                             std::optional<std::string_view> caption) = 0;

  // Runs the open or save dialog. True when the user confirmed a file, whose full path
  // DialogFileName then gives; after a cancel the name stays what it was.
  virtual bool ChooseFile(DialogKind kind) = 0;
  // The path last confirmed in either kind of dialog; empty before the first.
  [[nodiscard]] virtual Text DialogFileName() = 0;

  // The folder of the running program, without a trailing separator.
  [[nodiscard]] virtual Text ProgramDirectory() = 0;
  // The system's own encoding, in which the program writes its files.
  [[nodiscard]] virtual FileEncoding SystemEncoding() = 0;

  // Asks the shell to act on a file without waiting for it. When the desktop learns that this
  // failed, at once or from the program it started, it calls `failed`: never after the desktop
  // itself is gone.
  virtual void OpenWithShell(int operation, std::string_view file,
                             std::optional<std::string_view> parameters,
                             std::optional<std::string_view> directory,
                             std::optional<int> windowMode, std::function<void()> failed) = 0;

  // Puts the whole text on the clipboard as plain text, replacing whatever it held.
  virtual void CopyToClipboard(std::string_view text) = 0;
};

}  // namespace zantrel
