// The commands as the user feels them on Windows: the real Win32 window and its real desktop
// services, driven in-process by messages as a user's clicks arrive, under Wine on the build
// machine. Each step is timed from its event to the box drawn again or the file written:
//
//   paste           the workload's text, as another program puts it on the clipboard, pasted over
//                   the empty source box
//   extract         "提取字符串": the quoted strings shown in the second box
//   copy-extracted  its "复制全部"
//   import          a translation list of every extracted string, as "s"---"译s" lines in a
//                   UTF-8 file, dropped on the translation box, which imports it as "导入翻译文本"
//                   does once its file dialog is answered
//   copy-list       the translation box's "复制全部"
//   localise        "汉化字符串" with that list: the result file written and handed to the shell
//
// Each step runs three times (once with --smoke) and checks what it made. One line per workload
// and step ends the output:
//
//   summary win32-window/<workload>/<step> ms=<median> floor=<x>x peak=<MiB>
//
// where floor is the step's median over the median of the edit control's own cost of holding the
// step's text (a new control of the box's class and styles given it with WM_SETTEXT and drawn),
// timed after each run (for "汉化字符串", the result), and peak is the most memory the process has
// held so far (its working set, window and all): Windows keeps no peak that can be reset, so the
// script runs each workload in a process of its own.
//
//   zantrel_win32_window_bench NAME...     the workloads named: stardew-mods, taiwu-mods,
//                                          game-36MB, single-line-10MB
//   zantrel_win32_window_bench --smoke     small generated inputs, to show that everything runs
//   zantrel_win32_window_bench controls    the edit controls alone: EDIT and RichEdit given
//                                          growing parts of game-36MB, wrapping as the source box
//
// The last prints `summary controls/<class>/<units> ms=<ms>` for each, and stops giving a control
// more once it has taken a minute.

#include <windows.h>
// After windows.h, which they build on.
#include <psapi.h>
#include <richedit.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/win32_main_window.h"
#include "bench/testing/window_workloads.h"
#include "desktop/win32_text.h"
#include "files/atomic_write.h"
#include "files/read_whole_file.h"
#include "files/system.h"
#include "localise/extract_quoted_strings.h"
#include "localise/testing/corpus.h"
#include "localise/testing/workloads.h"
#include "localise/translation_engine.h"
#include "localise/translation_table.h"
#include "text/code_page.h"
#include "text/file_encoding.h"
#include "workflow/localisation.h"

namespace zantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
using layout::Control;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double PeakMemoryMiB() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Everything the step set off, its drawing included.
void Settle(HWND window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The boxes the steps show: the rows a list breaks are named in a message box after the result is
// written, which nobody is there to close. Answered from within its own message loop.
void CALLBACK CloseMessageBoxes(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (IsWindowVisible(window) && std::wstring_view(name) == L"#32770")
          PostMessageW(window, WM_COMMAND, IDOK, 0);
        return TRUE;
      },
      0);
}

// A workload's text, in the ANSI code page, made in the process that runs it.
struct Workload {
  std::string name;
  std::function<Text()> text;
};

std::vector<Text> Mods() {
  std::vector<Text> mods;
  for (const char* name : {"stardew-mods.cs", "taiwu-mods.cs"}) {
    if (const std::optional<std::string> mod = testing::ReadCorpusFile(name))
      mods.push_back(Utf8ToAnsi(*mod));
  }
  return mods;
}

std::vector<Workload> Workloads() {
  return {
      {"smoke", [] { return testing::GenerateModSource(200 << 10, 1); }},
      {"stardew-mods", [] { return Mods().at(0); }},
      {"taiwu-mods", [] { return Mods().at(1); }},
      {"game-36MB", [] { return Repeated(Mods(), 36'000'000); }},
      {"single-line-10MB", [] { return OnOneLine(Repeated(Mods(), 10'000'000)); }},
  };
}

Text ClipboardText() {
  Text text;
  if (!OpenClipboard(nullptr))
    return text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Utf16ToAnsi(Utf16(wide));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void PutOnClipboard(const std::wstring& text) {
  const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), text.c_str(), size);
  GlobalUnlock(block);
  OpenClipboard(nullptr);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

// A file dropped from Explorer; the box it is dropped on frees the drop.
HDROP DropOf(const Text& path) {
  const std::wstring name = Wide(path);
  const HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t));
  auto* const files = static_cast<DROPFILES*>(GlobalLock(block));
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  std::memcpy(files + 1, name.c_str(), name.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  return static_cast<HDROP>(block);
}

// The time a new control of `controlClass`, with `like`'s styles, place and font, takes to be given
// `text` and drawn: for the box's own class, the control's own cost of holding the text.
double MillisecondsToShow(const wchar_t* controlClass, HWND like, const std::wstring& text) {
  RECT place;
  GetWindowRect(like, &place);
  const HWND parent = GetParent(like);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  const HWND control =
      CreateWindowExW(0, controlClass, L"", static_cast<DWORD>(GetWindowLongPtrW(like, GWL_STYLE)),
                      place.left, place.top, place.right - place.left, place.bottom - place.top,
                      parent, nullptr, nullptr, nullptr);
  SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(SendMessageW(like, WM_GETFONT, 0, 0)),
               FALSE);
  SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
  // RichEdit's own limit; EDIT has no message of that number.
  SendMessageW(control, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
  const auto start = Clock::now();
  SetWindowTextW(control, text.c_str());
  UpdateWindow(control);
  const double ms = MillisecondsSince(start);
  DestroyWindow(control);
  return ms;
}

class WindowRun {
 public:
  WindowRun(const Workload& workload, bool smoke) : m_name(workload.name), m_runs(smoke ? 1 : 3) {
    m_source = workload.text();
    m_extracted = ExtractQuotedStrings(m_source)->lines;
    m_list = TranslationListFor(m_extracted);
    const Result<TranslationTable> table = ParseTranslationList(m_list);
    m_result =
        EncodeTextFile(table ? TranslateSource(m_source, *table) : Text(), SystemFileEncoding());
    m_listFile = ConcatText({ExecutableDirectory(), "\\bench-list.txt"});
    static_cast<void>(WriteWholeFile(m_listFile, EncodeTextFile(m_list, FileEncoding::kUtf8)));
    m_window = CreateMainWindow(GetModuleHandleW(nullptr), ExecutableDirectory());
    ShowWindow(m_window, SW_SHOWNORMAL);
    Settle(m_window);
  }

  ~WindowRun() {
    DestroyWindow(m_window);
    DeleteFileW(Wide(m_listFile).c_str());
  }

  // Every step in the order the user takes them; false when one made something else.
  bool Run() {
    const std::wstring pasted = Wide(m_source);
    return RunStep({"paste", Control::编辑框1,
                    [&] {
                      Paste(L"");
                      PutOnClipboard(pasted);
                    },
                    [this] { Paste(); },
                    [this] { return Shows(Control::编辑框1, WithPastedLineBreaks(m_source)); },
                    [this] { return m_source; }}) &&
           RunStep({"extract", Control::编辑框2, [this] { Empty(Control::编辑框2); },
                    [this] { Click(Control::按钮1); },
                    [this] { return Shows(Control::编辑框2, m_extracted); },
                    [this] { return m_extracted; }}) &&
           RunStep({"copy-extracted", Control::编辑框2, [] {}, [this] { Click(Control::按钮2); },
                    [this] { return ClipboardText() == m_extracted; },
                    [this] { return m_extracted; }}) &&
           RunStep({"import", Control::编辑框3, [this] { Empty(Control::编辑框3); },
                    [this] {
                      SendMessageW(Box(Control::编辑框3), WM_DROPFILES,
                                   reinterpret_cast<WPARAM>(DropOf(m_listFile)), 0);
                    },
                    [this] { return Shows(Control::编辑框3, m_list); },
                    [this] { return m_list; }}) &&
           RunStep({"copy-list", Control::编辑框3, [] {}, [this] { Click(Control::按钮3); },
                    [this] { return ClipboardText() == m_list; }, [this] { return m_list; }}) &&
           RunStep(
               {"localise", Control::编辑框3, [] {}, [this] { Click(Control::按钮4); },
                [this] { return ReadWholeFile(ResultFilePath(ExecutableDirectory())) == m_result; },
                [this] { return DecodeTextFile(m_result)->text; }});
  }

 private:
  struct Step {
    const char* name;
    Control shown;                  // the box drawn again at the end
    std::function<void()> prepare;  // untimed
    std::function<void()> act;
    std::function<bool()> check;
    std::function<Text()> held;  // the text whose holding is the step's floor
  };

  HWND Box(Control box) const { return ControlWindow(m_window, box); }
  void Click(Control button) const { SendMessageW(Box(button), BM_CLICK, 0, 0); }
  // So that every run fills the box as the first does.
  void Empty(Control box) const { SetWindowTextW(Box(box), L""); }

  // Over the whole source box, which an empty paste gives back its wrapping, as the first run
  // finds it.
  void Paste(std::optional<std::wstring> text = std::nullopt) const {
    if (text)
      PutOnClipboard(*text);
    SendMessageW(Box(Control::编辑框1), EM_SETSEL, 0, -1);
    SendMessageW(Box(Control::编辑框1), WM_PASTE, 0, 0);
  }

  bool Shows(Control box, std::string_view expected) const {
    return Utf16ToAnsi(Utf16(WindowText(Box(box)))) == expected;
  }

  bool RunStep(const Step& step) {
    std::vector<double> times;
    std::vector<double> floors;
    for (int run = 0; run < m_runs; ++run) {
      step.prepare();
      Settle(m_window);
      const auto start = Clock::now();
      step.act();
      Settle(m_window);
      times.push_back(MillisecondsSince(start));
      if (!step.check()) {
        std::fprintf(stderr, "win32-window/%s/%s: the window made something else\n", m_name.c_str(),
                     step.name);
        return false;
      }
      floors.push_back(MillisecondsToShow(L"EDIT", Box(step.shown), Wide(step.held())));
    }
    const double ms = Median(times);
    std::printf("summary win32-window/%s/%s ms=%.1f floor=%.2fx peak=%.0f\n", m_name.c_str(),
                step.name, ms, ms / Median(floors), PeakMemoryMiB());
    std::fflush(stdout);
    return true;
  }

  std::string m_name;
  int m_runs;
  Text m_source;
  Text m_extracted;
  Text m_list;
  Bytes m_result;
  Text m_listFile;
  HWND m_window = nullptr;
};

// EDIT and RichEdit alone, each given more of the source until it has taken a minute.
void TimeControls(HWND window) {
  const Text source = Repeated(Mods(), 36'000'000);
  const std::wstring wide = Wide(source);
  LoadLibraryW(L"msftedit.dll");
  const HWND box = ControlWindow(window, Control::编辑框1);
  for (const wchar_t* controlClass : {L"EDIT", MSFTEDIT_CLASS}) {
    for (const std::size_t units :
         {std::size_t{500'000}, std::size_t{1'000'000}, std::size_t{2'000'000},
          std::size_t{4'000'000}, std::size_t{36'000'000}}) {
      const std::size_t end = std::min(wide.find(L'\n', units), wide.size() - 1);
      const std::wstring part = wide.substr(0, end + 1);
      const double ms = MillisecondsToShow(controlClass, box, part);
      std::printf("summary controls/%ls/%zu ms=%.0f\n", controlClass, part.size(), ms);
      std::fflush(stdout);
      if (ms > 60'000)
        break;
    }
  }
}

}  // namespace
}  // namespace zantrel::bench

int wmain(int argc, wchar_t** argv) {
  using namespace zantrel::bench;
  std::vector<std::wstring> names(argv + 1, argv + argc);
  const bool smoke = names == std::vector<std::wstring>{L"--smoke"};
  SetTimer(nullptr, 0, 10, CloseMessageBoxes);
  if (names == std::vector<std::wstring>{L"controls"}) {
    const HWND window = zantrel::CreateMainWindow(GetModuleHandleW(nullptr), {});
    ShowWindow(window, SW_SHOWNORMAL);
    TimeControls(window);
    DestroyWindow(window);
    return 0;
  }
  int failed = 0;
  for (const Workload& workload : Workloads()) {
    const std::wstring name(workload.name.begin(), workload.name.end());
    if ((smoke && name != L"smoke") ||
        (!smoke && std::find(names.begin(), names.end(), name) == names.end()))
      continue;
    WindowRun run(workload, smoke);
    if (!run.Run())
      failed = 1;
  }
  return failed;
}
