// The command-line program, without the window.
#include "cli/command_line_main.h"

int main(int argc, char* argv[]) {
  return zantrel::CommandLineMain(argc, argv);
}
