#include "cli/command_line_main.h"

#include <algorithm>
#include <clocale>
#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace zantrel {

int CommandLineMain(int argc, char* argv[]) {
  // Past a file-size limit a write fails, and the write's failure is reported with its cause like
  // any other; by default the signal would end the process with a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // The locale gives the system's encoding, in which files and messages are written.
  std::setlocale(LC_ALL, "");
  // A program may be started with no name at all.
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  return RunCommandLine(arguments, std::cout, std::cerr);
}

}  // namespace zantrel
