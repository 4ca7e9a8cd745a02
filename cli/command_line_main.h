// The command line as a process runs it: the arguments as the system hands them to main, the
// process set up for batch work, and what the commands write on its standard output and error.
// The command-line program's main is nothing else; the window's program calls it when it is
// given arguments.
#pragma once

namespace zantrel {

// Returns the exit status. POSIX systems hand the arguments over in the locale's encoding
// (command_line_main_posix.cpp), Windows in UTF-16 to wmain (command_line_main_windows.cpp).
int CommandLineMain(int argc, char* argv[]);
int CommandLineMain(int argc, wchar_t* argv[]);

}  // namespace zantrel
