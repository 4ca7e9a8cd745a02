// Replacing a file whole or not at all.
#pragma once

#include <string_view>

#include "text/file_encoding.h"

namespace zantrel {

// On failure, both functions leave the system's last error (LastSystemError) telling why, for a
// message that names the cause.

// Replaces the file whole or not at all: the bytes go to a temporary file beside it, which is
// renamed over it once written and synced, so an earlier file survives any failure and no
// temporary is left. A file nobody may write (read-only, as a user marks a file that must not
// change) is refused, even for root or an administrator. On POSIX systems a symbolic link stays a
// link and its target is replaced, and a replaced file keeps its permissions, and its owner and
// group where the user may keep them; a new file gets the permissions the user's umask gives.
[[nodiscard]] bool WriteWholeFile(std::string_view ansiPath, std::string_view bytes);

// The same for a text in that encoding (see EncodeTextFile), encoded a piece at a time as it is
// written, so that a result of tens of megabytes is not held a second time.
[[nodiscard]] bool WriteWholeTextFile(std::string_view ansiPath, std::string_view text,
                                      FileEncoding encoding);

}  // namespace zantrel
