/*
 * Provides the desktop services over Win32 controls, dialogs, the clipboard and the shell, and
 * converts each text between the program's ANSI bytes and UTF-16. Each box caches its bytes in
 * m_texts. SetBoxText fills the cache and clears the control's modify flag, and GetBoxText rereads
 * the control only once that flag is set again. ReplaceBoxTextUndoably sets the flag, so the next
 * read comes from the control. Writes go through FitBox first, since it may swap a box's control.
 */
#include "desktop/win32_desktop.h"

#include <commdlg.h>
#include <shellapi.h>

#include <cstring>
#include <utility>

#include "desktop/busy_cursor.h"
#include "desktop/win32_text.h"
#include "files/system.h"

namespace zantrel {
namespace {

// The longest path that the wide functions take, terminator included.
constexpr DWORD kLongestPath = 32768;

std::size_t IndexOf(Box box) {
  return static_cast<std::size_t>(box);
}

// Win32's button identifiers, in the program's answers; a box that could not be shown is OK.
Answer AnswerFor(int button) {
  switch (button) {
    case IDCANCEL:
      return Answer::Cancel;
    case IDABORT:
      return Answer::Abort;
    case IDRETRY:
      return Answer::Retry;
    case IDIGNORE:
      return Answer::Ignore;
    case IDYES:
      return Answer::Yes;
    case IDNO:
      return Answer::No;
    default:
      return Answer::Ok;
  }
}

// Maps the program's operation numbers to shell verbs; any other number gives a null verb, which
// lets the shell take the file's default action.
const wchar_t* VerbFor(int operation) {
  switch (operation) {
    case 1:
      return L"edit";
    case 2:
      return L"explore";
    case 3:
      return L"find";
    case 4:
      return L"open";
    case 5:
      return L"print";
    default:
      return nullptr;
  }
}

// An absent mode, or any unlisted one (2 included), shows the window normally; a windowMode of 4,
// for example, opens it maximized.
int ShowCommandFor(std::optional<int> windowMode) {
  switch (windowMode.value_or(0)) {
    case 1:
      return SW_HIDE;
    case 3:
      return SW_SHOWMINIMIZED;
    case 4:
      return SW_SHOWMAXIMIZED;
    case 5:
      return SW_SHOWNA;
    case 6:
      return SW_MINIMIZE;
    default:
      return SW_SHOWNORMAL;
  }
}

}  // namespace

Win32Desktop::Win32Desktop(HWND window, std::array<HWND, 3> boxes, Text programDirectory,
                           BoxFitter fitBox)
    : m_window(window),
      m_boxes(boxes),
      m_fitBox(std::move(fitBox)),
      m_programDirectory(std::move(programDirectory)) {}

// The reference writes the fitter's control back into m_boxes, so later reads and messages reach
// the control now showing the box.
HWND Win32Desktop::FitBox(Box box, std::wstring_view text) {
  HWND& control = m_boxes[IndexOf(box)];
  control = m_fitBox(box, text);
  return control;
}

const Text& Win32Desktop::GetBoxText(Box box) {
  const HWND control = m_boxes[IndexOf(box)];
  Text& text = m_texts[IndexOf(box)];
  // A clear modify flag means no user edit since the last set or read, so the cached bytes stand,
  // lone LFs included.
  if (SendMessageW(control, EM_GETMODIFY, 0, 0) == 0)
    return text;
  text = Utf16ToAnsi(Utf16(WindowText(control)));
  SendMessageW(control, EM_SETMODIFY, FALSE, 0);
  return text;
}

void Win32Desktop::SetBoxText(Box box, std::string_view text) {
  Text& kept = m_texts[IndexOf(box)];
  // Bytes from the first NUL on are dropped; with no NUL, find gives npos and substr keeps the
  // whole text.
  kept.assign(text.substr(0, text.find('\0')));
  const std::wstring wide = Wide(kept);
  const HWND control = FitBox(box, wide);
  SetWindowTextW(control, wide.c_str());
  SendMessageW(control, EM_SETSEL, 0, 0);
  SendMessageW(control, EM_SCROLLCARET, 0, 0);
  SendMessageW(control, EM_SETMODIFY, FALSE, 0);
}

void Win32Desktop::ReplaceBoxTextUndoably(Box box, std::string_view text) {
  const std::wstring wide = Wide(text.substr(0, text.find('\0')));
  const HWND control = FitBox(box, wide);
  // Selecting everything and replacing it with the undo flag TRUE lets the control's own undo
  // bring back the previous text.
  SendMessageW(control, EM_SETSEL, 0, -1);
  SendMessageW(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
  SendMessageW(control, EM_SETSEL, 0, 0);
  SendMessageW(control, EM_SCROLLCARET, 0, 0);
  // An edit like the user's: the box is read from the control again.
  SendMessageW(control, EM_SETMODIFY, TRUE, 0);
}

Answer Win32Desktop::ShowMessage(std::string_view text, int style,
                                 std::optional<std::string_view> caption) {
  const auto unsignedStyle = static_cast<UINT>(style);
  // A system-modal style is kept as given; any other style gets MB_TASKMODAL, which disables the
  // thread's windows without needing an owner.
  const UINT modality = (unsignedStyle & MB_SYSTEMMODAL) != 0 ? 0 : MB_TASKMODAL;
  const NormalCursor asking;
  return AnswerFor(MessageBoxW(nullptr, Wide(text).c_str(),
                               Wide(caption.value_or(kDefaultCaption)).c_str(),
                               unsignedStyle | modality));
}

bool Win32Desktop::ChooseFile(DialogKind kind) {
  // The zero-filled buffer starts with the last path, cut one short to keep a terminator, and the
  // dialog writes the chosen path back into it.
  std::wstring name(kLongestPath, L'\0');
  m_dialogFileName.copy(name.data(), kLongestPath - 1);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = m_window;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = kLongestPath;
  dialog.Flags =
      OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
  const NormalCursor asking;
  const BOOL confirmed =
      kind == DialogKind::Open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
  if (!confirmed)
    return false;
  // c_str stops at the first NUL, so the buffer's zero padding is dropped.
  m_dialogFileName.assign(name.c_str());
  return true;
}

Text Win32Desktop::DialogFileName() {
  return Utf16ToAnsi(Utf16(m_dialogFileName));
}

void Win32Desktop::SetDialogFileName(std::string_view path) {
  m_dialogFileName = Wide(path);
}

Text Win32Desktop::ProgramDirectory() {
  return m_programDirectory;
}

FileEncoding Win32Desktop::SystemEncoding() {
  return SystemFileEncoding();
}

void Win32Desktop::OpenWithShell(int operation, std::string_view file,
                                 std::optional<std::string_view> parameters,
                                 std::optional<std::string_view> directory,
                                 std::optional<int> windowMode, std::function<void()> failed) {
  // An absent parameters value passes null rather than an empty string; the wide copy lives until
  // the call returns.
  const std::wstring wideParameters = parameters ? Wide(*parameters) : std::wstring();
  // An empty folder, not none, so that the program started gets the current one.
  const std::wstring wideDirectory = Wide(directory.value_or(std::string_view()));
  const HINSTANCE result = ShellExecuteW(nullptr, VerbFor(operation), Wide(file).c_str(),
                                         parameters ? wideParameters.c_str() : nullptr,
                                         wideDirectory.c_str(), ShowCommandFor(windowMode));
  // The HINSTANCE only carries an integer code, so it is compared as INT_PTR.
  if (reinterpret_cast<INT_PTR>(result) <= 32)
    failed();
}

// The block belongs to the clipboard once it is set; only a refused one is the program's to free.
void Win32Desktop::CopyToClipboard(std::string_view text) {
  const std::wstring wide = Wide(text);
  // The size counts the terminating null that c_str supplies; "ab", for example, takes six bytes.
  const std::size_t size = (wide.size() + 1) * sizeof(wchar_t);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr)
    return;
  void* const locked = GlobalLock(block);
  if (locked == nullptr) {
    GlobalFree(block);
    return;
  }
  std::memcpy(locked, wide.c_str(), size);
  GlobalUnlock(block);
  // The block was unlocked before it is handed over, and each early return frees it because the
  // clipboard has not taken it.
  if (!OpenClipboard(m_window)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, block) == nullptr)
    GlobalFree(block);
  CloseClipboard();
}

}  // namespace zantrel
