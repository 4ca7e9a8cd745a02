// What the program says of itself, read from the commands' declarations: `zantrel --help`,
// `zantrel COMMAND --help` and the manual page, so that none of them can forget a command or an
// option. All in UTF-8.
#pragma once

#include <string>

#include "cli/command.h"

namespace zantrel::cli {

// The options of the program itself; every command takes --help too.
extern const Option kHelp;
extern const Option kVersion;

// Every command with its options, the options several commands share, the encodings read and the
// exit statuses.
[[nodiscard]] std::string ProgramHelp();

// One command: its usage, what it does, and its options.
[[nodiscard]] std::string CommandHelp(const Command& command);

// The manual page, zantrel.1, in the man macros.
[[nodiscard]] std::string ManPage();

}  // namespace zantrel::cli
