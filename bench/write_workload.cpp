// Writes the commands benchmark's 36 MB mod and its translator's list of 20,000 rows as UTF-8
// files, FOLDER/mod.cs and FOLDER/list.txt, for timing a build of the program that the benchmark
// cannot start itself: scripts/bench-windows.sh times zantrel.com under Wine on them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "localise/testing/workloads.h"
#include "text/code_page.h"

int main(int argc, char** argv) {
  using namespace zantrel;
  if (argc != 2) {
    std::fputs("usage: zantrel_write_workload FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const Text source = testing::GenerateModSource(36'000'000, 29);
  Text list;
  for (const TranslationRow& row : testing::BuildTranslationTable(source, 20'000, 37))
    list += row.find + "---" + row.replacement + "\r\n";
  std::ofstream(folder / "mod.cs", std::ios::binary) << AnsiToUtf8(source);
  std::ofstream(folder / "list.txt", std::ios::binary) << AnsiToUtf8(list);
  return 0;
}
