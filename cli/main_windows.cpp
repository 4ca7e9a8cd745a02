// The command-line program, zantrel.com, a console program.
#include "cli/command_line_main.h"

int wmain(int argc, wchar_t* argv[]) {
  return zantrel::CommandLineMain(argc, argv);
}
