// The command line's commands as a user runs them, whole, from files to files: each a process of
// its own, timed from its start to its end, with its peak resident memory as the system counts it.
// The commands that look at a list beside `apply` (check, update) are held against what `apply`
// costs on the same files, run after one another in each round so that the machine's load weighs
// on all alike. Medians of five rounds. The run ends with one line per workload, for scripts:
//
//   summary commands/<workload> check=<x>x apply peak=<x>x apply [update=... peak=...]
//                               [... visible/extract=<x>x]
//
//   zantrel_commands_bench            the real mods with their full lists, generated 10 MB, and an
//                                     update of a generated 36 MB mod
//   zantrel_commands_bench --smoke    small generated inputs, to show that everything runs

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/benchmark_arguments.h"
#include "localise/testing/corpus.h"
#include "localise/testing/workloads.h"
#include "proposals/testing/string_edits.h"
#include "text/code_page.h"

namespace zantrel::bench {
namespace {

namespace fs = std::filesystem;

struct Run {
  double seconds;
  double peakMiB;
};

// Runs the program with the arguments, its output to /dev/null; nothing when it fails to run or
// ends with a status other than `expected`.
std::optional<Run> RunProgram(const std::vector<std::string>& arguments, int expected) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
    return std::nullopt;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != expected)
    return std::nullopt;
  return Run{seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

struct Command {
  std::string name;
  std::vector<std::string> arguments;  // after the program
  int status;                          // that it ends with on these files
};

struct Workload {
  std::string name;
  fs::path folder;
  std::vector<Command> commands;  // apply first
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A mod and a translator's list of its strings, as UTF-8 files, and the commands on them.
Workload MakeWorkload(const std::string& name, const Text& source, std::size_t rows,
                      const fs::path& root) {
  Workload w{name, root / name, {}};
  fs::create_directories(w.folder);
  Text list;
  for (const TranslationRow& row : testing::BuildTranslationTable(source, rows, 17))
    list += row.find + "---" + row.replacement + "\r\n";
  const std::string sourceFile = (w.folder / "mod.cs").string();
  const std::string listFile = (w.folder / "list.txt").string();
  WriteFile(sourceFile, AnsiToUtf8(source));
  WriteFile(listFile, AnsiToUtf8(list));
  w.commands = {
      {"apply", {"apply", sourceFile, listFile, "-o", (w.folder / "out.cs").string()}, 0},
      // A generated list holds rows that a check warns of: status 3.
      {"check", {"check", sourceFile, listFile}, 3},
  };
  return w;
}

// A mod's update: the old version, a list of `rows` of its strings, and a new version in which
// `edited` of the translated strings were edited; apply and update on the new version.
Workload MakeUpdateWorkload(const std::string& name, std::size_t bytes, std::size_t rows,
                            std::size_t edited, const fs::path& root) {
  Workload w{name, root / name, {}};
  fs::create_directories(w.folder);
  const Text old = testing::GenerateModSource(bytes, 29);
  Text list;
  Text updated = old;
  std::mt19937 rng(31);
  std::size_t edits = 0;
  for (const TranslationRow& row : testing::BuildTranslationTable(old, rows, 37)) {
    list += row.find + "---" + row.replacement + "\r\n";
    if (edits == edited || row.find.size() < 3 || row.find.front() != '"' || row.find.back() != '"')
      continue;
    const std::string_view string = std::string_view(row.find).substr(1, row.find.size() - 2);
    const std::optional<Text> edit =
        testing::EditString(string, testing::kStringEdits[edits % 5], rng);
    const std::size_t at = updated.find(row.find);
    if (!edit || at == Text::npos)
      continue;
    updated.replace(at, row.find.size(), "\"" + *edit + "\"");
    ++edits;
  }
  const std::string oldFile = (w.folder / "old.cs").string();
  const std::string newFile = (w.folder / "new.cs").string();
  const std::string listFile = (w.folder / "list.txt").string();
  WriteFile(oldFile, AnsiToUtf8(old));
  WriteFile(newFile, AnsiToUtf8(updated));
  WriteFile(listFile, AnsiToUtf8(list));
  w.commands = {
      {"apply", {"apply", newFile, listFile, "-o", (w.folder / "out.cs").string()}, 0},
      {"update",
       {"update", newFile, listFile, "--old", oldFile, "-o", (w.folder / "kept.txt").string(),
        "--suggest", (w.folder / "proposals.txt").string()},
       0},
      // What a player may see beside every string: the classifier's cost over extraction's.
      {"extract", {"extract", newFile, "-o", (w.folder / "strings.txt").string()}, 0},
      {"visible", {"extract", newFile, "--visible", "-o", (w.folder / "visible.txt").string()}, 0},
  };
  return w;
}

std::vector<Workload> Workloads(bool smoke, const fs::path& root) {
  std::vector<Workload> workloads;
  if (smoke) {
    workloads.push_back(
        MakeWorkload("gen-200KB", testing::GenerateModSource(200 << 10, 1), 300, root));
    workloads.push_back(MakeUpdateWorkload("update-300KB", 300 << 10, 400, 40, root));
    return workloads;
  }
  for (const char* mod : {"stardew-mods", "taiwu-mods"}) {
    if (const std::optional<std::string> utf8 = testing::ReadCorpusFile(std::string(mod) + ".cs"))
      workloads.push_back(MakeWorkload(mod, Utf8ToAnsi(*utf8), 0, root));
  }
  workloads.push_back(
      MakeWorkload("gen-10MB", testing::GenerateModSource(10 << 20, 3), 20'000, root));
  workloads.push_back(MakeUpdateWorkload("update-36MB", 36'000'000, 20'000, 2'000, root));
  return workloads;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each round runs every command once, in turn; the benchmark's time is apply's.
void RunRounds(benchmark::State& state, const Workload& w,
               std::map<std::string, std::vector<Run>>& runs) {
  for (auto _ : state) {
    for (const Command& command : w.commands) {
      std::vector<std::string> arguments = {ZANTREL_PROGRAM};
      arguments.insert(arguments.end(), command.arguments.begin(), command.arguments.end());
      const std::optional<Run> run = RunProgram(arguments, command.status);
      if (!run) {
        state.SkipWithError((command.name + " failed").c_str());
        return;
      }
      runs[command.name].push_back(*run);
      if (command.name == "apply")
        state.SetIterationTime(run->seconds);
    }
  }
}

}  // namespace
}  // namespace zantrel::bench

int main(int argc, char** argv) {
  using namespace zantrel::bench;
  const bool smoke = InitializeAndTakeSmoke(argc, argv);

  char pattern[] = "/tmp/zantrel-commands-XXXXXX";
  const fs::path root = ::mkdtemp(pattern);
  const std::vector<Workload> workloads = Workloads(smoke, root);
  std::map<std::string, std::map<std::string, std::vector<Run>>> runs;
  for (const Workload& w : workloads) {
    auto& record = runs[w.name];
    benchmark::RegisterBenchmark(("commands/" + w.name).c_str(),
                                 [&w, &record](benchmark::State& s) { RunRounds(s, w, record); })
        ->UseManualTime()
        ->Iterations(smoke ? 2 : 5)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  for (const Workload& w : workloads) {
    auto& record = runs[w.name];
    if (record["apply"].empty())
      continue;  // left out by a filter
    const auto median = [&record](const std::string& command, bool peak) {
      std::vector<double> values;
      for (const Run& run : record[command])
        values.push_back(peak ? run.peakMiB : run.seconds);
      return values.empty() ? 0.0 : Median(values);
    };
    std::string line = "summary commands/" + w.name;
    char part[160];
    std::snprintf(part, sizeof part, " apply=%.0fms peak=%.0fMiB", median("apply", false) * 1e3,
                  median("apply", true));
    line += part;
    for (const Command& command : w.commands) {
      if (command.name == "apply")
        continue;
      std::snprintf(part, sizeof part, " %s=%.2fx peak=%.2fx", command.name.c_str(),
                    median(command.name, false) / median("apply", false),
                    median(command.name, true) / median("apply", true));
      line += part;
    }
    if (!record["visible"].empty()) {
      std::snprintf(part, sizeof part, " visible/extract=%.2fx",
                    median("visible", false) / median("extract", false));
      line += part;
    }
    std::puts(line.c_str());
  }
  fs::remove_all(root);
  return 0;
}
