// The two commands that run over a whole mod, localisation and extraction, on mod-sized inputs.
//
// Every workload is timed three ways, side by side: the straightforward way (the row loop as
// first written; for extraction, the regular-expression interpreter with one iconv call per
// text), the product, and the floor (one memchr pass and one copy of the source, which no command
// can beat). Extraction's workloads also time the reading of what stands around each string. Every
// benchmark checks what it computed. The product and the floor run five times and count by their
// median, since other work on the machine shows in single runs. The run ends with one line per
// workload, for scripts:
//
//   summary <workload> speedup=<straightforward / product>x floor=<product / floor>x peak=<MiB>
//
// where peak is the most heap the product held above what was in use before it started, its
// result included. The code-page crossing is timed on its own too, each way, beside one memcpy of
// the ANSI text; its lines give MB of ANSI text per second whichever way the conversion runs:
//
//   summary codepage/<workload> ansi-to-utf16=<MB/s> ... memcpy=<MB/s>
//   summary codepage/tables startup=<ms>
//
//   zantrel_bench            the full run (a few minutes)
//   zantrel_bench --smoke    small inputs only, to show that everything runs and checks out

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/benchmark_arguments.h"
#include "bench/peak_heap.h"
#include "bench/testing/straightforward_extraction.h"
#include "localise/extract_quoted_strings.h"
#include "localise/testing/corpus.h"
#include "localise/testing/literal_row_loop.h"
#include "localise/testing/workloads.h"
#include "localise/translation_engine.h"
#include "source_code/string_surroundings.h"
#include "text/code_page.h"

namespace zantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMiB = 1024.0 * 1024.0;

struct Workload {
  std::string name;
  Text source;
  TranslationTable table;
  // The row loop is timed on every `stride`-th row and the total extrapolated (1: every row).
  std::size_t stride = 1;
  // What the row loop made of the rows it ran, once known.
  std::optional<Text> literal;
  std::optional<Text> extracted;
  std::int32_t extractedCount = 0;

  TranslationTable TimedRows() const {
    TranslationTable rows;
    for (std::size_t i = stride / 2; i < table.size(); i += stride)
      rows.push_back(table[i]);
    return rows;
  }
};

std::size_t TableBytes(const TranslationTable& table) {
  std::size_t bytes = 0;
  for (const TranslationRow& row : table)
    bytes += row.find.size() + row.replacement.size();
  return bytes;
}

std::optional<Text> ReadCorpus(const char* name) {
  const std::optional<std::string> utf8 = testing::ReadCorpusFile(name);
  if (!utf8)
    return std::nullopt;
  return Utf8ToAnsi(*utf8);  // as a paste into the source box arrives
}

// The row loop's bytes for the rows it times, computed once per workload.
const Text& LiteralResult(Workload& w) {
  if (!w.literal) {
    Text working = w.source;
    for (const TranslationRow& row : w.TimedRows())
      working = testing::LiteralRow(working, row);
    w.literal = testing::LiteralFixUp(working);
  }
  return *w.literal;
}

void RunLiteral(benchmark::State& state, Workload& w) {
  const TranslationTable rows = w.TimedRows();
  for (auto _ : state) {
    const auto start = Clock::now();
    Text working = w.source;
    for (const TranslationRow& row : rows)
      working = testing::LiteralRow(working, row);
    const auto rowsDone = Clock::now();
    working = testing::LiteralFixUp(working);
    const auto done = Clock::now();
    const double scale = double(w.table.size()) / double(rows.size());
    state.SetIterationTime(std::chrono::duration<double>(rowsDone - start).count() * scale +
                           std::chrono::duration<double>(done - rowsDone).count());
    if (!w.literal)
      w.literal = std::move(working);
  }
  if (w.stride > 1)
    state.SetLabel("rows timed: " + std::to_string(rows.size()) + " of " +
                   std::to_string(w.table.size()) + ", evenly spaced; total extrapolated");
  state.SetBytesProcessed(state.iterations() * std::int64_t(w.source.size()));
}

void RunEngine(benchmark::State& state, Workload& w) {
  // Checked against the row loop on the rows it ran: all of them, or an evenly spaced sample
  // over the whole source.
  if (TranslateSource(w.source, w.TimedRows()) != LiteralResult(w)) {
    state.SkipWithError("the engine and the row loop differ");
    return;
  }
  ResetPeakHeap();
  const Text first = TranslateSource(w.source, w.table);
  state.counters["peak_MiB"] = double(PeakHeapSinceReset()) / kMiB;
  state.counters["limit_MiB"] = double(8 * w.source.size() + TableBytes(w.table)) / kMiB;
  for (auto _ : state) {
    Text result = TranslateSource(w.source, w.table);
    benchmark::DoNotOptimize(result.data());
    if (result.size() != first.size()) {
      state.SkipWithError("the engine gave two results");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(w.source.size()));
}

// Less than any command can do: look at every byte once and copy the source into a new text.
void RunFloor(benchmark::State& state, const Workload& w) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memchr(w.source.data(), '\0', w.source.size()));
    Text copy = w.source;
    benchmark::DoNotOptimize(copy.data());
    if (copy.size() != w.source.size())
      state.SkipWithError("short copy");
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(w.source.size()));
}

// The command from the source box's bytes to the extracted box's bytes.
Text ExtractWithProduct(const Workload& w, std::int32_t* count) {
  Result<ExtractedStrings> extracted = ExtractQuotedStrings(w.source);
  if (!extracted) {
    *count = 0;
    return {};
  }
  *count = extracted->count;
  return std::move(extracted->lines);
}

const Text& StraightforwardResult(Workload& w) {
  if (!w.extracted) {
    Extraction e = StraightforwardExtraction(w.source);
    w.extracted = std::move(e.extracted);
    w.extractedCount = e.count;
  }
  return *w.extracted;
}

void RunStraightforward(benchmark::State& state, Workload& w) {
  for (auto _ : state) {
    Extraction e = StraightforwardExtraction(w.source);
    if (e.count == 0)
      state.SkipWithError("nothing extracted");
    if (!w.extracted) {
      w.extracted = std::move(e.extracted);
      w.extractedCount = e.count;
    }
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(w.source.size()));
}

void RunExtraction(benchmark::State& state, Workload& w) {
  std::int32_t count = 0;
  ResetPeakHeap();
  const Text first = ExtractWithProduct(w, &count);
  state.counters["peak_MiB"] = double(PeakHeapSinceReset()) / kMiB;
  const Text& expected = StraightforwardResult(w);
  if (count == 0 || count != w.extractedCount || first != expected) {
    state.SkipWithError("the command and the straightforward extraction differ");
    return;
  }
  for (auto _ : state) {
    if (ExtractWithProduct(w, &count).size() != first.size())
      state.SkipWithError("the command gave two results");
  }
  state.counters["strings"] = count;
  state.SetBytesProcessed(state.iterations() * std::int64_t(w.source.size()));
}

// What stands around every extracted string, as the judging of each string reads it: the pairing
// and one pass of the lexer, beside the extraction.
void RunSurroundings(benchmark::State& state, const Workload& w) {
  std::size_t told = 0;
  for (auto _ : state) {
    const std::vector<SourceRange> strings = QuotedStringRanges(w.source);
    told = 0;
    ReadAroundStrings(w.source, Language::kCSharp, strings,
                      [&told](std::size_t, const StringSurroundings&) { ++told; });
    if (told != strings.size())
      state.SkipWithError("a string was not told");
  }
  state.counters["strings"] = double(told);
  state.SetBytesProcessed(state.iterations() * std::int64_t(w.source.size()));
}

// Keeps what the console shows, and each run's time per iteration and peak for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_ColorTabular : OO_Tabular) {}

  struct Result {
    double seconds = 0;
    double peakMiB = 0;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A single run counts as it is; of repeated runs, only their median.
      const bool median = run.aggregate_name == "median";
      if (run.error_occurred || run.iterations == 0 || (!median && !run.aggregate_name.empty()))
        continue;
      Result& r = results_[run.run_name.function_name];
      r.seconds = run.real_accumulated_time / double(run.iterations);
      if (const auto peak = run.counters.find("peak_MiB"); peak != run.counters.end())
        r.peakMiB = peak->second.value;
    }
  }

  // Prints the line for `workload` when its three runs all reported.
  void PrintSummary(const std::string& workload, const char* straightforward,
                    const char* product) const {
    const auto get = [&](const char* way) -> const Result* {
      const auto it = results_.find(workload + "/" + way);
      return it == results_.end() ? nullptr : &it->second;
    };
    const Result* slow = get(straightforward);
    const Result* fast = get(product);
    const Result* floor = get("floor");
    if (slow == nullptr || fast == nullptr || floor == nullptr)
      return;
    std::printf("summary %s speedup=%.0fx floor=%.1fx peak=%.1f\n", workload.c_str(),
                slow->seconds / fast->seconds, fast->seconds / floor->seconds, fast->peakMiB);
  }

  // Prints the rates of a workload of `bytes` bytes for each way that reported.
  void PrintRates(const std::string& workload, std::size_t bytes,
                  std::initializer_list<const char*> ways) const {
    std::string line = "summary " + workload;
    for (const char* way : ways) {
      const auto it = results_.find(workload + "/" + way);
      if (it == results_.end())
        continue;
      const long rate = std::lround(double(bytes) / it->second.seconds / 1e6);
      line.append(" ").append(way).append("=").append(std::to_string(rate)).append("MB/s");
    }
    std::printf("%s\n", line.c_str());
  }

 private:
  std::map<std::string, Result> results_;
};

// The product and the floor: five runs, shown and counted by their statistics.
void Repeated(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

std::vector<std::unique_ptr<Workload>> LocalisationWorkloads(bool smoke) {
  std::vector<std::unique_ptr<Workload>> workloads;
  const auto add = [&](std::string name, Text source, std::size_t rows, std::size_t timedRows) {
    auto w = std::make_unique<Workload>();
    w->name = std::move(name);
    w->table = testing::BuildTranslationTable(source, rows, 11);
    w->source = std::move(source);
    w->stride = timedRows == 0 ? 1 : std::max<std::size_t>(1, w->table.size() / timedRows);
    workloads.push_back(std::move(w));
  };
  if (smoke) {
    add("gen-200KB", testing::GenerateModSource(200 << 10, 1), 300, 0);
    return workloads;
  }
  for (const char* corpus : {"stardew-mods.cs", "taiwu-mods.cs"}) {
    if (std::optional<Text> source = ReadCorpus(corpus))
      add(std::string(corpus).substr(0, std::strlen(corpus) - 3), std::move(*source), 0, 100);
  }
  add("gen-2MB", testing::GenerateModSource(2 << 20, 2), 2'000, 0);
  add("gen-10MB", testing::GenerateModSource(10 << 20, 3), 20'000, 40);
  add("gen-50MB", testing::GenerateModSource(50 << 20, 4), 100'000, 20);
  return workloads;
}

std::vector<std::unique_ptr<Workload>> ExtractionWorkloads(
    bool smoke, const std::vector<std::unique_ptr<Workload>>& localisation) {
  std::vector<std::unique_ptr<Workload>> workloads;
  const auto add = [&](std::string name, Text source) {
    auto w = std::make_unique<Workload>();
    w->name = std::move(name);
    w->source = std::move(source);
    workloads.push_back(std::move(w));
  };
  for (const auto& w : localisation)
    add(w->name, w->source);
  // One line of 10 MB (line breaks turned to blanks), and one string of 1 MB.
  const std::size_t lineBytes = smoke ? 100 << 10 : 10 << 20;
  Text line = testing::GenerateModSource(lineBytes, 5);
  for (char& c : line) {
    if (c == '\r' || c == '\n')
      c = ' ';
  }
  add(smoke ? "single-line-100KB" : "single-line-10MB", std::move(line));
  const Text text = testing::GenerateModSource(smoke ? 10 << 10 : 1 << 20, 6);
  Text string = "Say(\"";
  for (char c : text) {
    if (c != '"' && c != '\r' && c != '\n')
      string += c;
  }
  add(smoke ? "string-10KB" : "string-1MB", string + "\");\r\n");
  return workloads;
}

// A text in the ANSI code page and the same text in UTF-16 and UTF-8, for timing the crossing.
struct CodePageWorkload {
  std::string name;
  Text ansi;
  std::u16string utf16;
  std::string utf8;
};

constexpr std::initializer_list<const char*> kCodePageWays = {
    "ansi-to-utf16", "ansi-to-utf16-buffer", "utf16-to-ansi", "utf16-to-ansi-buffer",
    "ansi-to-utf8",  "utf8-to-ansi",         "memcpy"};

Text AsciiOnly(std::string_view text) {
  Text ascii;
  for (char c : text) {
    if (!IsLeadByte(c))
      ascii += c;
  }
  return ascii;
}

// The Chinese mod, and an English one with its few other bytes dropped (in the smoke run, a
// generated mod and its ASCII part). Each is checked to cross both ways and back unchanged.
std::vector<std::unique_ptr<CodePageWorkload>> CodePageWorkloads(bool smoke) {
  std::vector<std::unique_ptr<CodePageWorkload>> workloads;
  const auto add = [&](std::string name, Text ansi) {
    auto w = std::make_unique<CodePageWorkload>();
    w->name = std::move(name);
    w->utf16 = AnsiToUtf16(ansi);
    w->utf8 = AnsiToUtf8(ansi);
    w->ansi = std::move(ansi);
    if (Utf16ToAnsi(w->utf16) != w->ansi || Utf8ToAnsi(w->utf8) != w->ansi) {
      std::fprintf(stderr, "%s does not cross the code page unchanged\n", w->name.c_str());
      std::exit(1);
    }
    workloads.push_back(std::move(w));
  };
  if (smoke) {
    Text generated = testing::GenerateModSource(200 << 10, 7);
    add("ascii-200KB", AsciiOnly(generated));
    add("gen-200KB", std::move(generated));
    return workloads;
  }
  if (std::optional<Text> source = ReadCorpus("taiwu-mods.cs"))
    add("taiwu-mods", std::move(*source));
  if (std::optional<Text> source = ReadCorpus("stardew-mods.cs"))
    add("stardew-mods-ascii", AsciiOnly(*source));
  return workloads;
}

template <typename Result>
void RunCrossing(benchmark::State& state, const CodePageWorkload& w, const Result& expected,
                 const std::function<Result()>& convert) {
  if (convert() != expected) {
    state.SkipWithError("the crossing gave another result");
    return;
  }
  for (auto _ : state) {
    Result result = convert();
    benchmark::DoNotOptimize(result.data());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(w.ansi.size()));
}

// Into a buffer the caller holds, as the Qt layer fills its strings: no allocation in the loop.
template <typename Result, typename Unit>
void RunCrossingIntoBuffer(benchmark::State& state, const CodePageWorkload& w,
                           const Result& expected, std::size_t room,
                           const std::function<std::size_t(Unit*)>& convert) {
  std::vector<Unit> buffer(room);
  if (Result(buffer.data(), convert(buffer.data())) != expected) {
    state.SkipWithError("the crossing gave another result");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert(buffer.data()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(w.ansi.size()));
}

// The floor: the ANSI text copied into a new string, as every conversion must at least write its
// result into new memory.
void RunMemcpy(benchmark::State& state, const CodePageWorkload& w) {
  for (auto _ : state) {
    Text copy = w.ansi;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(w.ansi.size()));
}

void RegisterCodePageBenchmarks(const std::vector<std::unique_ptr<CodePageWorkload>>& workloads) {
  for (const auto& w : workloads) {
    const std::string prefix = "codepage/" + w->name + "/";
    const CodePageWorkload* p = w.get();
    const auto add = [&](const char* way, std::function<void(benchmark::State&)> run) {
      Repeated(benchmark::RegisterBenchmark((prefix + way).c_str(), std::move(run)));
    };
    add("ansi-to-utf16", [p](benchmark::State& s) {
      RunCrossing<std::u16string>(s, *p, p->utf16, [p] { return AnsiToUtf16(p->ansi); });
    });
    add("utf16-to-ansi", [p](benchmark::State& s) {
      RunCrossing<std::string>(s, *p, p->ansi, [p] { return Utf16ToAnsi(p->utf16); });
    });
    add("ansi-to-utf16-buffer", [p](benchmark::State& s) {
      RunCrossingIntoBuffer<std::u16string, char16_t>(
          s, *p, p->utf16, p->ansi.size(),
          [p](char16_t* out) { return AnsiToUtf16(p->ansi, out); });
    });
    add("utf16-to-ansi-buffer", [p](benchmark::State& s) {
      RunCrossingIntoBuffer<std::string, char>(s, *p, p->ansi, 4 * p->utf16.size(), [p](char* out) {
        return Utf16ToAnsi(p->utf16, out);
      });
    });
    add("ansi-to-utf8", [p](benchmark::State& s) {
      RunCrossing<std::string>(s, *p, p->utf8, [p] { return AnsiToUtf8(p->ansi); });
    });
    add("utf8-to-ansi", [p](benchmark::State& s) {
      RunCrossing<std::string>(s, *p, p->ansi, [p] { return Utf8ToAnsi(p->utf8); });
    });
    add("memcpy", [p](benchmark::State& s) { RunMemcpy(s, *p); });
  }
}

}  // namespace
}  // namespace zantrel::bench

int main(int argc, char** argv) {
  using namespace zantrel::bench;
  const bool smoke = InitializeAndTakeSmoke(argc, argv);

  // The first crossing builds the code page's tables.
  const auto tablesStart = Clock::now();
  benchmark::DoNotOptimize(zantrel::AnsiToUtf16("\xB0\xA1"));
  const double tablesMs =
      std::chrono::duration<double, std::milli>(Clock::now() - tablesStart).count();

  const auto localisation = LocalisationWorkloads(smoke);
  const auto extraction = ExtractionWorkloads(smoke, localisation);
  const auto ms = benchmark::kMillisecond;
  for (const auto& w : localisation) {
    const std::string prefix = "localise/" + w->name;
    Workload* p = w.get();
    benchmark::RegisterBenchmark((prefix + "/literal").c_str(),
                                 [p](benchmark::State& s) { RunLiteral(s, *p); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(ms);
    Repeated(benchmark::RegisterBenchmark((prefix + "/engine").c_str(),
                                          [p](benchmark::State& s) { RunEngine(s, *p); }));
    Repeated(benchmark::RegisterBenchmark((prefix + "/floor").c_str(),
                                          [p](benchmark::State& s) { RunFloor(s, *p); }));
  }
  for (const auto& w : extraction) {
    const std::string prefix = "extract/" + w->name;
    Workload* p = w.get();
    benchmark::RegisterBenchmark((prefix + "/straightforward").c_str(),
                                 [p](benchmark::State& s) { RunStraightforward(s, *p); })
        ->Iterations(1)
        ->Unit(ms);
    Repeated(benchmark::RegisterBenchmark((prefix + "/product").c_str(),
                                          [p](benchmark::State& s) { RunExtraction(s, *p); }));
    Repeated(benchmark::RegisterBenchmark((prefix + "/surroundings").c_str(),
                                          [p](benchmark::State& s) { RunSurroundings(s, *p); }));
    Repeated(benchmark::RegisterBenchmark((prefix + "/floor").c_str(),
                                          [p](benchmark::State& s) { RunFloor(s, *p); }));
  }

  const auto codePage = CodePageWorkloads(smoke);
  RegisterCodePageBenchmarks(codePage);

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const auto& w : localisation)
    reporter.PrintSummary("localise/" + w->name, "literal", "engine");
  for (const auto& w : extraction)
    reporter.PrintSummary("extract/" + w->name, "straightforward", "product");
  for (const auto& w : codePage)
    reporter.PrintRates("codepage/" + w->name, w->ansi.size(), kCodePageWays);
  std::printf("summary codepage/tables startup=%.1fms\n", tablesMs);
  return 0;
}
