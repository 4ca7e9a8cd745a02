#include "app/win32_main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <array>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/window_commands.h"
#include "desktop/busy_cursor.h"
#include "desktop/edit_control_wrapping.h"
#include "desktop/win32_desktop.h"
#include "desktop/win32_text.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

constexpr wchar_t kWindowClass[] = L"ZantrelWindow";
// A control's identifier is its index in the layout after this one, so that GetDlgItem finds it
// in its parent.
constexpr int kFirstControlId = 100;
// In zantrel.rc.
constexpr int kIconId = 1;
// A file dropped on an edit box, which passes it on: wParam the HDROP, lParam the box.
constexpr UINT kFileDropped = WM_APP + 1;
// An edit box's context menu asked for, which the box passes on: wParam the place (screen
// coordinates, or -1,-1 from the keyboard), lParam the box. Nonzero when the window showed one.
constexpr UINT kBoxMenuAsked = WM_APP + 3;

struct WindowState {
  std::array<HWND, layout::kControls.size()> controls{};
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  HFONT font = nullptr;
  // The stock font is the system's; only a font made here is deleted.
  bool ownsFont = false;
  // The control that had the focus when the window was last active.
  HWND focus = nullptr;
  std::unique_ptr<Win32Desktop> desktop;
  std::optional<FileEncoding> listEncoding;
  ListMark savedList;

  [[nodiscard]] HWND get(layout::Control control) const {
    return controls[static_cast<std::size_t>(control)];
  }
  [[nodiscard]] std::optional<layout::Control> find(HWND control) const {
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (control != nullptr && controls[i] == control)
        return layout::kControls[i].control;
    }
    return std::nullopt;
  }
};

// The window's edit boxes, as the window's commands name them.
constexpr std::array<std::pair<Box, layout::Control>, 3> kBoxes = {{
    {Box::编辑框1, layout::Control::编辑框1},
    {Box::编辑框2, layout::Control::编辑框2},
    {Box::编辑框3, layout::Control::编辑框3},
}};

layout::Control ControlOf(Box box) {
  return kBoxes[static_cast<std::size_t>(box)].second;
}

std::optional<Box> BoxOf(const WindowState& state, HWND control) {
  for (const auto& [box, boxControl] : kBoxes) {
    if (state.get(boxControl) == control)
      return box;
  }
  return std::nullopt;
}

WindowState* StateOf(HWND window) {
  return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// As the Linux window rounds a scaled place: to the nearest pixel, a half away from zero.
int Scaled(int pixels, UINT dpi) {
  return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

std::wstring WideFromUtf8(std::string_view utf8) {
  return Wide(Utf8ToAnsi(utf8));
}

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool HasFace(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  std::wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  const HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// DEFAULT_GUI_FONT where it is a Chinese face, as on a Chinese system. Elsewhere it is an
// 11-pixel Latin face (under 1252), whose borrowed Chinese glyphs do not fit the places: there the
// layout's pixel size in a Chinese face, as the Linux window has it. Both scale with the DPI.
void SetWindowFont(WindowState& state) {
  if (state.ownsFont)
    DeleteObject(state.font);
  const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW font{};
  GetObjectW(stock, sizeof font, &font);
  const UINT systemDpi = GetDpiForSystem();
  if (font.lfCharSet == GB2312_CHARSET && state.dpi == systemDpi) {
    state.font = stock;
    state.ownsFont = false;
    return;
  }
  if (font.lfCharSet == GB2312_CHARSET) {
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(state.dpi), static_cast<int>(systemDpi));
  } else {
    font = LOGFONTW{};
    font.lfHeight = -Scaled(layout::kWindow.fontPixels, state.dpi);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    const wchar_t* const face = HasFace(L"Microsoft YaHei UI") ? L"Microsoft YaHei UI" : L"SimSun";
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  }
  state.font = CreateFontIndirectW(&font);
  state.ownsFont = true;
}

// Every control at its place and in the window's font, for the window's DPI.
void ApplyDpi(WindowState& state) {
  SetWindowFont(state);
  for (std::size_t i = 0; i < layout::kControls.size(); ++i) {
    const HWND control = state.controls[i];
    if (control == nullptr)
      continue;
    const layout::Rect& place = layout::kControls[i].place;
    SetWindowPos(control, nullptr, Scaled(place.left, state.dpi), Scaled(place.top, state.dpi),
                 Scaled(place.width, state.dpi), Scaled(place.height, state.dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), TRUE);
  }
}

// The class and styles of each kind of control; the file dialog component has no window. An edit
// box wraps as the layout has it unless told `wraps`.
std::pair<const wchar_t*, DWORD> ClassAndStyle(const layout::ControlEntry& entry,
                                               std::optional<bool> wraps = std::nullopt) {
  switch (entry.kind) {
    case layout::Kind::GroupBox:
      return {L"BUTTON", BS_GROUPBOX | BS_LEFT};
    case layout::Kind::EditBox: {
      DWORD style = WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL |
                    ES_WANTRETURN;
      if (!wraps.value_or(entry.edit.wraps))
        style |= WS_HSCROLL | ES_AUTOHSCROLL;
      if (entry.edit.keepsSelection)
        style |= ES_NOHIDESEL;
      return {L"EDIT", style};
    }
    case layout::Kind::Button:
      return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE};
    case layout::Kind::Label:
      return {L"STATIC", SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX};
    case layout::Kind::FileDialog:
      break;
  }
  return {nullptr, 0};
}

// A group box is its controls' parent, but the window handles their clicks and colours. Its
// inside is its own to paint, since the window does not paint under its children.
LRESULT CALLBACK GroupBoxProc(HWND groupBox, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR window) {
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
      return SendMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam);
    case WM_ERASEBKGND: {
      RECT inside;
      GetClientRect(groupBox, &inside);
      FillRect(reinterpret_cast<HDC>(wParam), &inside, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    default:
      return DefSubclassProc(groupBox, message, wParam, lParam);
  }
}

// A paste keeps the pasted text's bytes, but for a lone LF, which becomes the box's CR LF, as in
// the Linux window. The clipboard's text ends at its first zero character.
void Paste(WindowState& state, HWND box, Box boxName) {
  if (!OpenClipboard(box))
    return;
  std::wstring pasted;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      pasted = text;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  const BusyCursor busy;
  const std::wstring shown = Wide(WithPastedLineBreaks(Utf16ToAnsi(Utf16(pasted))));
  // Only a box that wraps may need making anew, which takes the whole text to tell.
  if (!layout::Entry(ControlOf(boxName)).edit.wraps) {
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(shown.c_str()));
    return;
  }
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  std::wstring text = WindowText(box);
  text.replace(start, end - start, shown);
  const HWND fitted = state.desktop->FitBox(boxName, text);
  if (fitted == box) {
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(shown.c_str()));
    return;
  }
  // A box made anew for the text holds it whole, with the caret after the paste, as typed. Pasted
  // at the end, it is one edit, which brings the caret into view while the control still has its
  // measure of the lines: moving the caret afterwards would measure a long line again.
  const std::size_t caret = start + shown.size();
  if (caret == text.size()) {
    SendMessageW(fitted, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return;
  }
  SetWindowTextW(fitted, text.c_str());
  SendMessageW(fitted, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  SendMessageW(fitted, EM_SCROLLCARET, 0, 0);
  SendMessageW(fitted, EM_SETMODIFY, TRUE, 0);
}

LRESULT CALLBACK EditBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR window) {
  switch (message) {
    case WM_DROPFILES:
      return SendMessageW(reinterpret_cast<HWND>(window), kFileDropped, wParam,
                          reinterpret_cast<LPARAM>(box));
    case WM_PASTE:
      if (WindowState* const state = StateOf(reinterpret_cast<HWND>(window))) {
        if (const std::optional<Box> boxName = BoxOf(*state, box)) {
          Paste(*state, box, *boxName);
          return 0;
        }
      }
      return DefSubclassProc(box, message, wParam, lParam);
    case WM_CONTEXTMENU:
      if (SendMessageW(reinterpret_cast<HWND>(window), kBoxMenuAsked, static_cast<WPARAM>(lParam),
                       reinterpret_cast<LPARAM>(box)) != 0)
        return 0;
      return DefSubclassProc(box, message, wParam, lParam);
    default:
      return DefSubclassProc(box, message, wParam, lParam);
  }
}

// The layout's control `index`, without its text, and in the window's font once it has one.
HWND MakeControl(HWND window, WindowState& state, std::size_t index,
                 std::optional<bool> wraps = std::nullopt) {
  const layout::ControlEntry& entry = layout::kControls[index];
  const auto [className, style] = ClassAndStyle(entry, wraps);
  if (className == nullptr)
    return nullptr;
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  const HWND parent = entry.parent ? state.get(*entry.parent) : window;
  const std::wstring caption = entry.kind == layout::Kind::EditBox ? L"" : WideFromUtf8(entry.text);
  const layout::Rect& place = entry.place;
  const HWND control = CreateWindowExW(
      0, className, caption.c_str(), WS_CHILD | WS_VISIBLE | style, Scaled(place.left, state.dpi),
      Scaled(place.top, state.dpi), Scaled(place.width, state.dpi), Scaled(place.height, state.dpi),
      parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + static_cast<int>(index))),
      instance, nullptr);
  if (state.font != nullptr)
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  if (entry.kind == layout::Kind::GroupBox)
    SetWindowSubclass(control, GroupBoxProc, 0, reinterpret_cast<DWORD_PTR>(window));
  if (entry.kind == layout::Kind::EditBox) {
    // The most the platform holds, not the 30,000 characters a user may type by default.
    SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(control, EditBoxProc, 0, reinterpret_cast<DWORD_PTR>(window));
    // Files dropped on the boxes: a list is imported as the import button would, a source arrives
    // as its pasted text would.
    if (entry.control != layout::Control::编辑框2)
      DragAcceptFiles(control, TRUE);
  }
  return control;
}

void CreateControls(HWND window, WindowState& state) {
  for (std::size_t i = 0; i < layout::kControls.size(); ++i)
    state.controls[i] = MakeControl(window, state, i);
}

// A box that wraps, as the layout has it, stops wrapping while its text has lines too long for the
// control to wrap in good time, which would leave the window unanswering for minutes or hours. The
// control takes its wrapping only when it is made, so the box is made anew; the text is then the
// caller's to give it, and the old box's undo is gone with it.
HWND FitBoxToText(HWND window, WindowState& state, Box box, std::wstring_view text) {
  const layout::Control control = ControlOf(box);
  const HWND shown = state.get(control);
  if (!layout::Entry(control).edit.wraps)
    return shown;
  const bool wraps = WrapsInGoodTime(Utf16(text));
  const bool wrapping = (GetWindowLongPtrW(shown, GWL_STYLE) & ES_AUTOHSCROLL) == 0;
  if (wraps == wrapping)
    return shown;
  const auto index = static_cast<std::size_t>(control);
  const HWND made = MakeControl(window, state, index, wraps);
  if (made == nullptr)
    return shown;
  SetWindowPos(made, shown, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const bool focused = GetFocus() == shown;
  state.controls[index] = made;
  if (state.focus == shown)
    state.focus = made;
  DestroyWindow(shown);
  if (focused)
    SetFocus(made);
  return made;
}

void RunButton(WindowState& state, layout::Control button) {
  const BusyCursor busy;
  Desktop& desktop = *state.desktop;
  switch (button) {
    case layout::Control::按钮1:
      return ExtractStringsCommand(desktop);
    case layout::Control::按钮2:
      return CopyAllCommand(desktop, Box::编辑框2);
    case layout::Control::按钮3:
      return CopyAllCommand(desktop, Box::编辑框3);
    case layout::Control::按钮_导入:
      if (ImportTranslationList(desktop, state.listEncoding))
        state.savedList = MarkList(desktop);
      return;
    case layout::Control::按钮_导出:
      if (ExportTranslationList(desktop, state.listEncoding))
        state.savedList = MarkList(desktop);
      return;
    case layout::Control::按钮4:
      return LocaliseStringsCommand(desktop);
    default:
      return;
  }
}

void FileDropped(WindowState& state, HWND box, HDROP drop) {
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  std::wstring path(length + 1, L'\0');
  DragQueryFileW(drop, 0, path.data(), length + 1);
  path.resize(length);
  DragFinish(drop);
  const BusyCursor busy;
  const Text ansiPath = Utf16ToAnsi(Utf16(path));
  if (box == state.get(layout::Control::编辑框3)) {
    state.desktop->SetDialogFileName(ansiPath);
    if (ImportTranslationListFile(*state.desktop, ansiPath, state.listEncoding))
      state.savedList = MarkList(*state.desktop);
  } else {
    LoadSourceFile(*state.desktop, ansiPath);
  }
}

// From the keyboard the menu opens at the caret, or at the box's corner when the caret is not
// in sight.
POINT MenuPlace(HWND box, LPARAM asked) {
  POINT place = {static_cast<short>(LOWORD(asked)), static_cast<short>(HIWORD(asked))};
  if (place.x != -1 || place.y != -1)
    return place;
  RECT inside;
  GetClientRect(box, &inside);
  if (GetFocus() != box || !GetCaretPos(&place) || !PtInRect(&inside, place))
    place = {0, 0};
  ClientToScreen(box, &place);
  return place;
}

// The edit control's own items, each the message that does it, then the extracted box's own.
// The window's WM_COMMAND carries out the one chosen.
void ShowExtractedBoxMenu(HWND window, HWND box, LPARAM asked) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool selected = start != end;
  const auto length = static_cast<DWORD>(GetWindowTextLengthW(box));
  const auto enabled = [](bool on) { return static_cast<UINT>(on ? MF_ENABLED : MF_GRAYED); };
  const HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, enabled(SendMessageW(box, EM_CANUNDO, 0, 0) != 0), WM_UNDO, L"撤销(&U)");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, enabled(selected), WM_CUT, L"剪切(&T)");
  AppendMenuW(menu, enabled(selected), WM_COPY, L"复制(&C)");
  AppendMenuW(menu, enabled(IsClipboardFormatAvailable(CF_UNICODETEXT) != 0), WM_PASTE,
              L"粘贴(&P)");
  AppendMenuW(menu, enabled(selected), WM_CLEAR, L"删除(&D)");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, enabled(length > 0 && (start > 0 || end < length)), EM_SETSEL, L"全选(&A)");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_ENABLED, kKeepVisibleStringsItem, L"只保留玩家可见的字符串");
  SetFocus(box);
  const POINT place = MenuPlace(box, asked);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, place.x, place.y, 0, window,
                 nullptr);
  DestroyMenu(menu);
}

void RunMenuItem(WindowState& state, WORD item) {
  const HWND box = state.get(layout::Control::编辑框2);
  switch (item) {
    case kKeepVisibleStringsItem: {
      const BusyCursor busy;
      return KeepVisibleStringsCommand(*state.desktop);
    }
    case EM_SETSEL:
      SendMessageW(box, EM_SETSEL, 0, -1);
      return;
    case WM_UNDO:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
      SendMessageW(box, item, 0, 0);
      return;
    default:
      return;
  }
}

LRESULT ColourStatic(WindowState& state, HDC context, HWND control) {
  const std::optional<layout::Control> found = state.find(control);
  if (!found || !layout::Entry(*found).textColour)
    return 0;
  const layout::Rgb colour = *layout::Entry(*found).textColour;
  SetTextColor(context, RGB(colour.red, colour.green, colour.blue));
  SetBkMode(context, TRANSPARENT);
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* const state = StateOf(window);
  if (state == nullptr)
    return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      // A menu's item: no control sends it.
      if (HIWORD(wParam) == 0 && lParam == 0) {
        RunMenuItem(*state, LOWORD(wParam));
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED) {
        if (const std::optional<layout::Control> button =
                state->find(reinterpret_cast<HWND>(lParam))) {
          RunButton(*state, *button);
          return 0;
        }
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (const LRESULT brush =
              ColourStatic(*state, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
        return brush;
      break;
    case kBoxMenuAsked:
      if (reinterpret_cast<HWND>(lParam) != state->get(layout::Control::编辑框2))
        return 0;
      ShowExtractedBoxMenu(window, reinterpret_cast<HWND>(lParam), static_cast<LPARAM>(wParam));
      return 1;
    case kFileDropped:
      FileDropped(*state, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DPICHANGED: {
      state->dpi = HIWORD(wParam);
      ApplyDpi(*state);
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    // Back from a message box, a file dialog or another program, the keys go where they went.
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (const HWND focus = GetFocus(); IsChild(window, focus))
          state->focus = focus;
      } else if (state->focus != nullptr) {
        SetFocus(state->focus);
        return 0;
      }
      break;
    // The close button, the system menu, Alt+F4 and Esc all come here.
    case WM_CLOSE:
      if (MayCloseWindow(*state->desktop, state->savedList))
        DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      if (state->ownsFont)
        DeleteObject(state->font);
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      delete state;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXICON),
                                                    GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  windowClass.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void MoveFocus(const WindowState& state, bool backward) {
  const std::size_t count = layout::kTabOrder.size();
  std::size_t next = backward ? count - 1 : 0;
  const HWND focus = GetFocus();
  for (std::size_t i = 0; i < count; ++i) {
    if (state.get(layout::kTabOrder[i]) == focus)
      next = backward ? (i + count - 1) % count : (i + 1) % count;
  }
  SetFocus(state.get(layout::kTabOrder[next]));
}

}  // namespace

HWND CreateMainWindow(HINSTANCE instance, Text programDirectory) {
  if (!RegisterWindowClass(instance))
    return nullptr;
  DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (layout::kWindow.minimiseButton)
    style |= WS_MINIMIZEBOX;
  if (layout::kWindow.maximiseButton)
    style |= WS_MAXIMIZEBOX;
  const HWND window = CreateWindowExW(
      0, kWindowClass, WideFromUtf8(layout::kWindow.caption).c_str(), style, CW_USEDEFAULT,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (window == nullptr)
    return nullptr;

  auto* state = new WindowState();
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  // Centred on the primary screen, where the window opens; it may stick out of a small one.
  state->dpi = GetDpiForWindow(window);
  const int width = Scaled(layout::kWindow.outerWidth, state->dpi);
  const int height = Scaled(layout::kWindow.outerHeight, state->dpi);
  SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  CreateControls(window, *state);
  ApplyDpi(*state);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);

  state->desktop = std::make_unique<Win32Desktop>(
      window,
      std::array{state->get(layout::Control::编辑框1), state->get(layout::Control::编辑框2),
                 state->get(layout::Control::编辑框3)},
      std::move(programDirectory), [window, state](Box box, std::wstring_view text) {
        return FitBoxToText(window, *state, box, text);
      });
  for (const auto& [box, control] : kBoxes) {
    const std::string_view text = layout::Entry(control).text;
    if (!text.empty())
      state->desktop->SetBoxText(box, Utf8ToAnsi(text));
  }
  state->savedList = MarkList(*state->desktop);
  // The keys start in the first box, as the tab order does.
  state->focus = state->get(layout::kTabOrder.front());
  return window;
}

HWND ControlWindow(HWND window, layout::Control control) {
  const WindowState* const state = StateOf(window);
  return state == nullptr ? nullptr : state->get(control);
}

bool HandleWindowKey(HWND window, const MSG& message) {
  if (message.message != WM_KEYDOWN || (message.hwnd != window && !IsChild(window, message.hwnd)))
    return false;
  const WindowState* const state = StateOf(window);
  if (state == nullptr)
    return false;
  switch (message.wParam) {
    case VK_TAB:
      MoveFocus(*state, GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_ESCAPE:
      SendMessageW(window, WM_CLOSE, 0, 0);
      return true;
    case VK_RETURN: {
      // A line break in an edit box; elsewhere there is no default button to click.
      const std::optional<layout::Control> focused = state->find(message.hwnd);
      return !focused || layout::Entry(*focused).kind != layout::Kind::EditBox;
    }
    default:
      return false;
  }
}

void RunMessageLoop(HWND window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsWindow(window) && HandleWindowKey(window, message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace zantrel
