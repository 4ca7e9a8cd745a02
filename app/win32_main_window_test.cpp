// The Win32 window, driven in-process under Wine: messages to its controls, as a user's clicks
// and keys arrive, and the dialogs it shows answered from within their own message loops.
#include "app/win32_main_window.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "desktop/win32_text.h"
#include "files/atomic_write.h"
#include "files/read_whole_file.h"
#include "files/system.h"
#include "text/code_page.h"
#include "text/file_encoding.h"
#include "workflow/localisation.h"

namespace zantrel {
namespace {

using layout::Control;

// A message box's text, in Win32's message boxes and in Wine's.
constexpr int kMessageBoxText = 0xFFFF;
// The file name field of the Explorer-style file dialogs.
constexpr int kFileNameField = cmb13;

std::function<void(HWND)> answerNextDialog;

HWND ShownDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (!IsWindowVisible(window) || std::wstring_view(name) != L"#32770")
          return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

void CALLBACK AnswerShownDialog(HWND, UINT, UINT_PTR, DWORD) {
  const HWND dialog = ShownDialog();
  if (dialog == nullptr || !answerNextDialog)
    return;
  const std::function<void(HWND)> answer = std::exchange(answerNextDialog, nullptr);
  answer(dialog);
}

struct Shown {
  std::wstring caption;
  std::wstring text;
};

std::wstring Utf16FromUtf8(std::string_view utf8) {
  return Wide(Utf8ToAnsi(utf8));
}

class Win32Window : public ::testing::Test {
 protected:
  void SetUp() override {
    m_timer = SetTimer(nullptr, 0, 50, AnswerShownDialog);
    Open();
  }

  void Open() {
    DropQuitRequest();
    m_window = CreateMainWindow(GetModuleHandleW(nullptr), ExecutableDirectory());
    ASSERT_NE(m_window, nullptr);
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetForegroundWindow(m_window);
  }

  void TearDown() override {
    answerNextDialog = nullptr;
    if (IsWindow(m_window))
      DestroyWindow(m_window);
    KillTimer(nullptr, m_timer);
    DropQuitRequest();
    for (const Text& file : m_files)
      DeleteFileW(Wide(file).c_str());
  }

  // A closed window asks the message loop to end; left in the queue, that request would end the
  // next window's message boxes at once.
  static void DropQuitRequest() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  HWND Get(Control control) const { return ControlWindow(m_window, control); }

  // The key as the message loop takes it, given to the window before the focused control.
  bool Key(WPARAM key, bool shift = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // With no control focused, keys go to the window itself.
    const HWND focus = GetFocus();
    const MSG message = {IsChild(m_window, focus) ? focus : m_window, WM_KEYDOWN, key, 0, 0, {}};
    const bool handled = HandleWindowKey(m_window, message);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    return handled;
  }

  void Click(Control button) { SendMessageW(Get(button), BM_CLICK, 0, 0); }

  // The next message box is answered with `button`; what it showed lands in `shown`.
  static void AnswerMessageBox(int button, Shown& shown) {
    answerNextDialog = [button, &shown](HWND box) {
      shown.caption = WindowText(box);
      shown.text = WindowText(GetDlgItem(box, kMessageBoxText));
      PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
    };
  }

  // Every message box from now on is answered with OK; what they showed lands in `shown`.
  static void AnswerEveryMessageBox(std::vector<Shown>& shown) {
    answerNextDialog = [&shown](HWND box) {
      shown.push_back({WindowText(box), WindowText(GetDlgItem(box, kMessageBoxText))});
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      AnswerEveryMessageBox(shown);
    };
  }

  // The next file dialog is confirmed with `path`.
  static void AnswerFileDialog(const Text& path) {
    answerNextDialog = [name = Wide(path)](HWND dialog) {
      SetDlgItemTextW(dialog, kFileNameField, name.c_str());
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    };
  }

  // What another program puts on the clipboard.
  void PutOnClipboard(std::wstring_view text) {
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), std::wstring(text).c_str(), size);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(m_window));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
  }

  // A file dropped from Explorer onto a box; the box frees the drop.
  void Drop(Control box, const Text& path) {
    const std::wstring name = Wide(path);
    const std::size_t size = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GHND, size);
    auto* const files = static_cast<DROPFILES*>(GlobalLock(block));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(files + 1, name.c_str(), name.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    SendMessageW(Get(box), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  }

  std::wstring BoxText(Control box) const { return WindowText(Get(box)); }
  void SetBox(Control box, std::string_view utf8) {
    SetWindowTextW(Get(box), Utf16FromUtf8(utf8).c_str());
  }

  // A file next to the test program, removed after the test.
  Text File(std::string_view name) {
    m_files.push_back(ConcatText({ExecutableDirectory(), "\\", Utf8ToAnsi(name)}));
    return m_files.back();
  }

  HWND m_window = nullptr;
  UINT_PTR m_timer = 0;
  std::vector<Text> m_files;
};

// The parent's client area is where a control's place counts from.
layout::Rect PlaceIn(HWND control, HWND parent) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// At another DPI than 96 every size and place scales, rounded as the Linux window rounds.
TEST_F(Win32Window, StartsWithTheLayoutsCaptionSizeAndControls) {
  const auto dpi = static_cast<int>(GetDpiForWindow(m_window));
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  EXPECT_EQ(WindowText(m_window), L"Zantrel");
  RECT outer;
  GetWindowRect(m_window, &outer);
  EXPECT_EQ(outer.right - outer.left, scaled(834));
  EXPECT_EQ(outer.bottom - outer.top, scaled(566));
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - scaled(834)) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - scaled(566)) / 2);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(m_window, GWL_STYLE));
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME),
            static_cast<DWORD>(WS_SYSMENU | WS_MINIMIZEBOX));

  for (const layout::ControlEntry& entry : layout::kControls) {
    if (entry.kind == layout::Kind::FileDialog)
      continue;
    SCOPED_TRACE(entry.name);
    const HWND control = Get(entry.control);
    const HWND parent = entry.parent ? Get(*entry.parent) : m_window;
    ASSERT_EQ(GetParent(control), parent);
    const layout::Rect place = PlaceIn(control, parent);
    EXPECT_EQ(place.left, scaled(entry.place.left));
    EXPECT_EQ(place.top, scaled(entry.place.top));
    EXPECT_EQ(place.width, scaled(entry.place.width));
    EXPECT_EQ(place.height, scaled(entry.place.height));
    EXPECT_EQ(WindowText(control), Utf16FromUtf8(entry.text));
    const auto controlStyle = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    if (entry.kind == layout::Kind::EditBox) {
      EXPECT_EQ((controlStyle & WS_HSCROLL) != 0, !entry.edit.wraps);
      EXPECT_EQ((controlStyle & ES_NOHIDESEL) != 0, entry.edit.keepsSelection);
    }
  }
  EXPECT_EQ(BoxText(Control::编辑框3),
            L"\"this 's an example\"---\"这是一个例子\"\r\n"
            L"\"every row is in this format\"---\"每一行都是这种格式\"");
}

TEST_F(Win32Window, TabAndShiftTabGoRoundTheLayoutsOrderAndEnterStaysInTheBoxes) {
  SetFocus(Get(Control::编辑框1));
  for (std::size_t i = 1; i <= layout::kTabOrder.size(); ++i) {
    EXPECT_TRUE(Key(VK_TAB));
    EXPECT_EQ(GetFocus(), Get(layout::kTabOrder[i % layout::kTabOrder.size()])) << i;
  }
  EXPECT_TRUE(Key(VK_TAB, true));
  EXPECT_EQ(GetFocus(), Get(Control::按钮4)) << "from the first back to the last";
  EXPECT_TRUE(Key(VK_TAB, true));
  EXPECT_EQ(GetFocus(), Get(Control::按钮_导出));
  EXPECT_EQ(BoxText(Control::编辑框1), L"") << "no tab character";

  EXPECT_TRUE(Key(VK_RETURN)) << "no default button to click";
  SetFocus(Get(Control::编辑框2));
  EXPECT_FALSE(Key(VK_RETURN)) << "the box's own line break";
}

// The close question's Yes is Win32's IDYES (6) and its No IDNO (7), which the program's answers
// number 5 and 6: each must do what it says, on every way of closing.
TEST_F(Win32Window, ClosingAsksOverAnUnsavedListAndEachAnswerDoesWhatItSays) {
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(m_window)) << "closed at once: nothing typed";
  Open();

  SendMessageW(Get(Control::编辑框3), WM_CHAR, L'x', 0);
  const struct {
    const char* label;
    std::function<void()> close;
  } ways[] = {
      {"Esc", [this] { Key(VK_ESCAPE); }},
      {"the close button", [this] { SendMessageW(m_window, WM_CLOSE, 0, 0); }},
      {"Alt+F4", [this] { SendMessageW(m_window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.label);
    Shown shown;
    AnswerMessageBox(IDNO, shown);
    way.close();
    EXPECT_EQ(shown.caption, L"信息：");
    EXPECT_EQ(shown.text, L"翻译文本尚未导出，确定要关闭吗？");
    EXPECT_TRUE(IsWindow(m_window)) << "No keeps the window and the list";
  }
  Shown shown;
  AnswerMessageBox(IDYES, shown);
  Key(VK_ESCAPE);
  EXPECT_EQ(shown.text, L"翻译文本尚未导出，确定要关闭吗？");
  EXPECT_FALSE(IsWindow(m_window)) << "Yes closes";
}

TEST_F(Win32Window, ExtractionFillsTheExtractedBox) {
  SetBox(Control::编辑框1, "Say(\"Hi\");\r\nSay(\"再见\");\r\n");
  SendMessageW(Get(Control::编辑框1), EM_SETMODIFY, TRUE, 0);
  Click(Control::按钮1);
  EXPECT_EQ(BoxText(Control::编辑框2), L"Hi\r\n再见");
}

// In the system's encoding: GBK under the code page 936, UTF-8 under 1252.
TEST_F(Win32Window, LocalisationWritesTheResultNextToTheProgram) {
  const Text result = ResultFilePath(ExecutableDirectory());
  m_files.push_back(result);
  SetBox(Control::编辑框1, "Say(\"Hi\");");
  SendMessageW(Get(Control::编辑框1), EM_SETMODIFY, TRUE, 0);
  SetBox(Control::编辑框3, "\"Hi\"---\"嗨\"");
  SendMessageW(Get(Control::编辑框3), EM_SETMODIFY, TRUE, 0);
  // Wine may have no program for a .txt; then the window says so, with the path.
  std::vector<Shown> shown;
  AnswerEveryMessageBox(shown);
  Click(Control::按钮4);
  EXPECT_EQ(ReadWholeFile(result),
            EncodeTextFile(Utf8ToAnsi("Say(\"嗨\");"), SystemFileEncoding()));
  for (const Shown& box : shown)
    EXPECT_TRUE(box.text.starts_with(L"已写入结果文件，但无法打开："))
        << AnsiToUtf8(Utf16ToAnsi(Utf16(box.text)));
}

TEST_F(Win32Window, AListThatBreaksTheCodeShowsTheWarningBox) {
  m_files.push_back(ResultFilePath(ExecutableDirectory()));
  SetBox(Control::编辑框1, "f(\"s\");");
  SendMessageW(Get(Control::编辑框1), EM_SETMODIFY, TRUE, 0);
  SetBox(Control::编辑框3, "\"s\"---\"s\\\"");  // the translation ends in a backslash
  SendMessageW(Get(Control::编辑框3), EM_SETMODIFY, TRUE, 0);
  // Wine may have no program for a .txt, and then the window says so first.
  std::vector<Shown> shown;
  AnswerEveryMessageBox(shown);
  Click(Control::按钮4);
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown.back().text.starts_with(L"第 1 行："))
      << AnsiToUtf8(Utf16ToAnsi(Utf16(shown.back().text)));
  EXPECT_EQ(shown.back().caption, L"信息：");
}

struct MenuItem {
  std::wstring label;
  UINT id = 0;
  bool enabled = false;
};

// The items of the popup menu shown, read from within its own loop, which is then left.
std::vector<MenuItem> shownMenu;

void CALLBACK ReadShownMenu(HWND, UINT, UINT_PTR, DWORD) {
  const HWND popup = FindWindowW(L"#32768", nullptr);
  if (popup == nullptr || !IsWindowVisible(popup))
    return;
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  shownMenu.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t label[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), label, 64, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if ((state & MF_SEPARATOR) == 0)
      shownMenu.push_back({label, GetMenuItemID(menu, i), (state & MF_GRAYED) == 0});
  }
  EndMenu();
}

// From the keyboard (at -1,-1), with the edit control's own items as its state allows them.
TEST_F(Win32Window, TheExtractedBoxsMenuTakesOutCodeLinesAsOneUndoableEdit) {
  SetBox(Control::编辑框1, "Say(\"Hi\"); var k = dict[\"hp\"];");
  SendMessageW(Get(Control::编辑框1), EM_SETMODIFY, TRUE, 0);
  const HWND box = Get(Control::编辑框2);
  SetBox(Control::编辑框2, "hp\r\nHi\r\n");
  SendMessageW(box, EM_SETMODIFY, TRUE, 0);
  SendMessageW(box, EM_SETSEL, 0, 2);

  shownMenu.clear();
  const UINT_PTR reader = SetTimer(nullptr, 0, 50, ReadShownMenu);
  SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), MAKELPARAM(-1, -1));
  KillTimer(nullptr, reader);
  std::vector<std::pair<std::wstring, bool>> items;
  for (const MenuItem& item : shownMenu)
    items.emplace_back(item.label, item.enabled);
  const std::vector<std::pair<std::wstring, bool>> expected = {{L"撤销(&U)", false},
                                                               {L"剪切(&T)", true},
                                                               {L"复制(&C)", true},
                                                               {L"粘贴(&P)", true},
                                                               {L"删除(&D)", true},
                                                               {L"全选(&A)", true},
                                                               {L"只保留玩家可见的字符串", true}};
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The clipboard is the machine's, and may hold no text.
    if (expected[i].first != L"粘贴(&P)") {
      EXPECT_EQ(items[i], expected[i]);
    }
  }

  Shown shown;
  AnswerMessageBox(IDOK, shown);
  SendMessageW(m_window, WM_COMMAND, shownMenu.back().id, 0);
  EXPECT_EQ(BoxText(Control::编辑框2), L"Hi\r\n");
  EXPECT_EQ(shown.caption, L"信息：");
  EXPECT_EQ(shown.text, L"已去掉 1 行代码字符串，可用 Ctrl+Z 撤销。");

  SendMessageW(box, WM_CHAR, 'Z' - '@', 0);  // Ctrl+Z
  EXPECT_EQ(BoxText(Control::编辑框2), L"hp\r\nHi\r\n");
  SendMessageW(m_window, WM_COMMAND, shownMenu.front().id, 0);
  EXPECT_EQ(BoxText(Control::编辑框2), L"Hi\r\n") << "the menu's undo takes the undo back";
}

// Wrapping a line costs the edit control the square of its length: a minified megabyte would
// leave the window unanswering for hours. The source box holds such a text unwrapped, at its place
// and in its font, with its bytes exact, and wraps again for an ordinary one.
TEST_F(Win32Window, TheSourceBoxStopsWrappingWhileItHoldsLinesTooLongToWrapQuickly) {
  const auto wraps = [this] {
    return (GetWindowLongPtrW(Get(Control::编辑框1), GWL_STYLE) & (ES_AUTOHSCROLL | WS_HSCROLL)) ==
           0;
  };
  const auto placeAndFont = [this] {
    const layout::Rect place = PlaceIn(Get(Control::编辑框1), Get(Control::分组框1));
    return std::tuple(place.left, place.top, place.width, place.height,
                      SendMessageW(Get(Control::编辑框1), WM_GETFONT, 0, 0));
  };
  const auto wrapped = placeAndFont();
  const std::string longLine = "Say(\"Hi\"); // " + std::string(100'000, 'a') + "\nnext();\r\n";
  const Text source = File("long-line.cs");
  ASSERT_TRUE(WriteWholeFile(source, Bytes(longLine.begin(), longLine.end())));
  const struct {
    const char* label;
    std::function<void()> bring;
  } arrivals[] = {
      {"dropped", [&] { Drop(Control::编辑框1, source); }},
      {"pasted",
       [&] {
         PutOnClipboard(Utf16FromUtf8(longLine));
         SendMessageW(Get(Control::编辑框1), EM_SETSEL, 0, -1);
         SendMessageW(Get(Control::编辑框1), WM_PASTE, 0, 0);
       }},
  };
  for (const auto& arrival : arrivals) {
    SCOPED_TRACE(arrival.label);
    SetFocus(Get(Control::编辑框1));
    arrival.bring();
    EXPECT_FALSE(wraps());
    EXPECT_EQ(placeAndFont(), wrapped);
    EXPECT_EQ(GetFocus(), Get(Control::编辑框1));
    Click(Control::按钮1);
    EXPECT_EQ(BoxText(Control::编辑框2), L"Hi");

    PutOnClipboard(L"Say(\"Bye\");");
    SendMessageW(Get(Control::编辑框1), EM_SETSEL, 0, -1);
    SendMessageW(Get(Control::编辑框1), WM_PASTE, 0, 0);
    EXPECT_TRUE(wraps());
    EXPECT_EQ(BoxText(Control::编辑框1), L"Say(\"Bye\");");
  }
}

// An exported list goes back in the encoding it came in, whatever the system's.
TEST_F(Win32Window, ImportAndExportRoundTripAGbkAndAUtf8List) {
  const Text list = Utf8ToAnsi("\"a\"---\"甲\"\r\n\"b\"---\"乙\"");
  const struct {
    const char* label;
    FileEncoding encoding;
  } forms[] = {{"GBK", FileEncoding::kCodePage}, {"UTF-8", FileEncoding::kUtf8}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.label);
    const Bytes bytes = EncodeTextFile(list, form.encoding);
    const Text imported = File(std::string("imported-") + form.label + ".txt");
    const Text exported = File(std::string("exported-") + form.label + ".txt");
    ASSERT_TRUE(WriteWholeFile(imported, bytes));
    AnswerFileDialog(imported);
    Click(Control::按钮_导入);
    EXPECT_EQ(BoxText(Control::编辑框3), L"\"a\"---\"甲\"\r\n\"b\"---\"乙\"");
    AnswerFileDialog(exported);
    Click(Control::按钮_导出);
    EXPECT_EQ(ReadWholeFile(exported), bytes);
  }
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(m_window)) << "an imported or exported list closes without a question";
}

}  // namespace
}  // namespace zantrel
