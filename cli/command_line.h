// Batch work from a terminal, without a window: what the window's commands do, on files, with the
// same rules and the same bytes as the window.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace zantrel {

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitMessage = 1;  // where the window shows a message
inline constexpr int kExitTrouble = 2;  // a usage error, or a file that cannot be read or written
inline constexpr int kExitBreaks = 3;   // check: a row of the list would break the code

// Runs the command that `arguments` (without the program's name) give (see cli::kCommands), or
// answers --help or --version; no arguments at all are a usage error that shows the help. What a
// command writes goes to `out` unless it is given a file; what it has to say, to `err`, in the
// system's encoding. Returns the exit status.
int RunCommandLine(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err);

}  // namespace zantrel
