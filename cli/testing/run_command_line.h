// Runs the command line as the program would, in the test's process, for its status and output.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace zantrel::testing {

struct CommandLineRun {
  int status;
  std::string out;
  std::string err;
};

inline CommandLineRun Zantrel(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const int status = RunCommandLine(views, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace zantrel::testing
