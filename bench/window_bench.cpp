// The commands as the user feels them: the real window and its real desktop services on Qt's
// offscreen platform (only the file dialog answers from a script, and the opener records the
// result instead of starting an editor). Each step is timed from its event, the paste or the
// button's click, to the box drawn again or the file written, the events that Qt defers included.
//
//   paste           the workload's text, as another program puts it on the clipboard, pasted over
//                   the empty source box
//   extract         "提取字符串": the quoted strings shown in the second box
//   copy-extracted  its "复制全部"
//   import          a translation list of every extracted string, as "s"---"译s" lines in a
//                   UTF-8 file, loaded with "导入翻译文本"
//   copy-list       the translation box's "复制全部"
//   localise        "汉化字符串" with that list: the result file written
//
// Each step runs five times (twice with --smoke) and checks what it made. One line per workload
// and step ends the output:
//
//   summary window/<workload>/<step> ms=<median> floor=<x>x peak=<MiB>
//
// where floor is the step's median over the median of Qt's own cost of holding the step's text
// (setPlainText of a fresh QTextDocument) plus one copy of its bytes, timed after each run (the
// text the step showed; for "汉化字符串", the result), and peak is the most memory the process held
// during the step (its resident set, window and all). Each workload runs in a process of its own,
// so that no workload's memory shows in another's peak.
//
//   zantrel_window_bench            the two real mods, a 36 MB source made of them, a 10 MB line
//   zantrel_window_bench --smoke    small generated inputs, to show that everything runs and checks
//   zantrel_window_bench game-36MB  only the workloads named

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench/testing/window_workloads.h"
#include "desktop/desktop.h"
#include "desktop/qt_edit_box.h"
#include "desktop/testing/fake_desktop.h"
#include "files/atomic_write.h"
#include "files/path_bytes.h"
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

using namespace Qt::StringLiterals;

namespace zantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A workload's text is made in the process that runs it.
struct Workload {
  std::string name;
  std::function<std::string()> utf8;  // what the clipboard holds
};

std::vector<Workload> Workloads(bool smoke) {
  if (smoke) {
    const auto generated = [] { return AnsiToUtf8(testing::GenerateModSource(200 << 10, 1)); };
    return {{"gen-200KB", generated},
            {"single-line-200KB", [generated] { return OnOneLine(generated()); }}};
  }
  std::vector<std::string> found;
  for (const char* corpus : {"stardew-mods", "taiwu-mods"}) {
    if (testing::ReadCorpusFile(std::string(corpus) + ".cs"))
      found.emplace_back(corpus);
  }
  const auto mods = [found] {
    std::vector<std::string> texts;
    for (const std::string& name : found)
      texts.push_back(*testing::ReadCorpusFile(name + ".cs"));
    return texts;
  };
  std::vector<Workload> workloads;
  for (const std::string& name : found)
    workloads.push_back({name, [name] { return *testing::ReadCorpusFile(name + ".cs"); }});
  if (!found.empty()) {
    workloads.push_back({"game-36MB", [mods] { return Repeated(mods(), 36'000'000); }});
    workloads.push_back(
        {"single-line-10MB", [mods] { return OnOneLine(Repeated(mods(), 10'000'000)); }});
  }
  return workloads;
}

// The process's resident set at most since the last reset, in MiB.
void ResetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemoryMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0)
      return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Qt's own cost of holding the text, and one copy of its bytes.
double FloorMilliseconds(std::string_view ansi) {
  const QString text = QString::fromStdU16String(AnsiToUtf16(ansi));
  const auto start = Clock::now();
  {
    QTextDocument document;
    document.setPlainText(text);
    const double held = MillisecondsSince(start);
    const auto copyStart = Clock::now();
    const Text copy(ansi);
    const volatile char last = copy.empty() ? '\0' : copy.back();
    static_cast<void>(last);
    return held + MillisecondsSince(copyStart);
  }
}

// What a step must make, kept small so that the benchmark's own copies stay out of the peak.
struct Expected {
  std::size_t size = 0;
  std::size_t hash = 0;

  Expected() = default;
  explicit Expected(std::string_view text)
      : size(text.size()), hash(std::hash<std::string_view>()(text)) {}

  [[nodiscard]] bool Matches(std::string_view text) const {
    return text.size() == size && std::hash<std::string_view>()(text) == hash;
  }
};

class WindowRun {
 public:
  WindowRun(std::string utf8, std::string name, bool smoke)
      : m_name(std::move(name)), m_runs(smoke ? 2 : 5), m_pasted(QString::fromStdString(utf8)) {
    const Text source = Utf8ToAnsi(utf8);
    utf8 = {};
    const zantrel::Result<ExtractedStrings> extraction = ExtractQuotedStrings(source);
    const Text& extracted = extraction->lines;
    const Text list = TranslationListFor(extracted);
    const zantrel::Result<TranslationTable> table = ParseTranslationList(list);
    const Text result = table ? TranslateSource(source, *table) : Text();
    m_source = Expected(source);
    m_extracted = Expected(extracted);
    m_list = Expected(list);
    m_resultFile = Expected(EncodeTextFile(result, SystemFileEncoding()));

    m_listFile = Utf8ToAnsi((m_folder.path() + u"/list.txt"_s).toStdString());
    static_cast<void>(WriteWholeFile(m_listFile, AnsiToUtf8(list)));
    m_window = new MainWindow([this](MainWindow& window) {
      const Text folder = Utf8ToAnsi(m_folder.path().toStdString());
      auto desktop = std::make_unique<testing::FakeDesktop>(QtDesktopFactory(folder)(window));
      m_desktop = desktop.get();
      // The rows a list breaks are named in a box after the result is written and opened; the
      // step ends before, and nobody is there to close it.
      m_desktop->realMessages = false;
      return desktop;
    });
    m_window->show();
    QApplication::processEvents();
  }

  ~WindowRun() { delete m_window; }

  // Every step in the order the user takes them; false when one made something else.
  bool Run() {
    const auto shown = [this](Box box) {
      return [this, box] { return m_desktop->GetBoxText(box); };
    };
    const bool pasted =
        RunStep({"paste", Box::编辑框1, true, [this] { PrepareClipboard(); }, [this] { Paste(); },
                 [this] { return Shows(Box::编辑框1, m_source); }, shown(Box::编辑框1)});
    // The pasted text was another program's; from here on the clipboard holds what is copied.
    m_pasted.clear();
    QGuiApplication::clipboard()->clear();
    return pasted &&
           RunStep({"extract", Box::编辑框2, true, [] {}, [this] { Click(u"按钮1"_s); },
                    [this] { return Shows(Box::编辑框2, m_extracted); }, shown(Box::编辑框2)}) &&
           RunStep({"copy-extracted", Box::编辑框2, false, [] {}, [this] { Click(u"按钮2"_s); },
                    [this] { return m_extracted.Matches(Clipboard()); }, shown(Box::编辑框2)}) &&
           RunStep({"import", Box::编辑框3, true,
                    [this] {
                      m_desktop->dialogAnswers.push_back({m_listFile, {}});
                    },
                    [this] { Click(u"按钮_导入"_s); },
                    [this] { return Shows(Box::编辑框3, m_list); }, shown(Box::编辑框3)}) &&
           RunStep({"copy-list", Box::编辑框3, false, [] {}, [this] { Click(u"按钮3"_s); },
                    [this] { return m_list.Matches(Clipboard()); }, shown(Box::编辑框3)}) &&
           RunStep({"localise", Box::编辑框3, false, [this] { m_desktop->shellRequests.clear(); },
                    [this] { Click(u"按钮4"_s); }, [this] { return Localised(); },
                    [this] { return Result(); }});
  }

 private:
  struct Step {
    const char* name;
    Box shown;   // the box drawn again at the end
    bool fills;  // the box is emptied before each run (untimed), so that every run is the first
    std::function<void()> prepare;  // untimed
    std::function<void()> act;
    std::function<bool()> check;
    std::function<Text()> held;  // the text whose holding is the step's floor
  };

  void PrepareClipboard() { QGuiApplication::clipboard()->setText(m_pasted); }

  void Paste() {
    QtEditBox& box = m_window->box(Box::编辑框1);
    box.selectAll();
    box.paste();
  }

  void Click(const QString& button) { m_window->findChild<QPushButton*>(button)->click(); }

  bool Shows(Box box, const Expected& expected) const {
    return expected.Matches(m_desktop->GetBoxText(box));
  }

  static Text Clipboard() {
    return Utf16ToAnsi(QGuiApplication::clipboard()->text().toStdU16String());
  }

  std::optional<Bytes> ResultFile() const {
    return ReadWholeFile(ResultFilePath(m_desktop->ProgramDirectory()));
  }

  bool Localised() const {
    const std::optional<Bytes> written = ResultFile();
    return m_desktop->openedFiles() ==
               std::vector<Text>{ResultFilePath(m_desktop->ProgramDirectory())} &&
           written && m_resultFile.Matches(*written);
  }

  Text Result() const {
    const std::optional<DecodedFile> result = DecodeTextFile(ResultFile().value_or(Bytes()));
    return result ? result->text : Text();
  }

  // Times the step from its event to the box drawn again, the events that Qt defers included, and
  // its floor after each run, once its peak is taken.
  bool RunStep(const Step& step) {
    std::vector<double> times;
    std::vector<double> floors;
    double peak = 0;
    for (int run = 0; run < m_runs; ++run) {
      if (step.fills)
        m_desktop->SetBoxText(step.shown, "");
      step.prepare();
      QApplication::processEvents();
      ResetPeakMemory();
      const auto start = Clock::now();
      step.act();
      QApplication::processEvents();
      m_window->box(step.shown).viewport()->repaint();
      times.push_back(MillisecondsSince(start));
      peak = std::max(peak, PeakMemoryMiB());
      if (!step.check()) {
        std::fprintf(stderr, "window/%s/%s: the window made something else\n", m_name.c_str(),
                     step.name);
        return false;
      }
      floors.push_back(FloorMilliseconds(step.held()));
    }
    const double ms = Median(times);
    std::printf("summary window/%s/%s ms=%.1f floor=%.2fx peak=%.0f\n", m_name.c_str(), step.name,
                ms, ms / Median(floors), peak);
    std::fflush(stdout);
    return true;
  }

  std::string m_name;
  int m_runs;
  // As the clipboard holds it, and shared with it: the benchmark keeps no copy of its own in the
  // paste's peak, where a program pasting from another one has none either.
  QString m_pasted;
  Expected m_source;
  Expected m_extracted;
  Expected m_list;
  Expected m_resultFile;
  QTemporaryDir m_folder;
  Text m_listFile;
  MainWindow* m_window = nullptr;
  testing::FakeDesktop* m_desktop = nullptr;
};

int RunWorkload(const Workload& w, bool smoke, int argc, char** argv) {
  QApplication app(argc, argv);
  WindowRun run(w.utf8(), w.name, smoke);
  return run.Run() ? 0 : 1;
}

}  // namespace
}  // namespace zantrel::bench

int main(int argc, char** argv) {
  using namespace zantrel::bench;
  bool smoke = false;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0)
      smoke = true;
    else
      only.emplace_back(argv[i]);
  }
  // The window needs no screen; a benchmark run from a desktop session stays off it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  int failed = 0;
  for (const Workload& w : Workloads(smoke)) {
    if (!only.empty() && std::find(only.begin(), only.end(), w.name) == only.end())
      continue;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0)
      std::_Exit(RunWorkload(w, smoke, argc, argv));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "window/%s failed\n", w.name.c_str());
      failed = 1;
    }
  }
  return failed;
}
