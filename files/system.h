// What the running system tells the program: its own folder, the encoding of its files and the
// codes and words of its errors, all under the user's locale. Each system has its own file
// (system_posix.cpp, system_windows.cpp).
#pragma once

#include <cstdint>

#include "text/file_encoding.h"
#include "text/text.h"

namespace zantrel {

// What stands between a folder and a name in a path: '/', or '\' on Windows.
extern const char kPathSeparator;

// The folder of the running executable, without a separator at its end; empty for a program in
// the root.
[[nodiscard]] Text ExecutableDirectory();

// The encoding in which the program writes files: that of the locale's character set (of the
// ANSI code page on Windows).
[[nodiscard]] FileEncoding SystemFileEncoding();

// The same for what the program writes on a terminal or a pipe, its messages and command output:
// no byte-order mark, which only ever starts a file.
[[nodiscard]] FileEncoding SystemStreamEncoding();

// Why the system's last call failed, in its own code (errno; GetLastError on Windows), for a
// failure to carry until a face words it. 0 where none failed.
[[nodiscard]] std::uint32_t LastSystemError();

// The system's own words for such a code, in the user's language ("没有那个文件或目录" under
// zh_CN), as a Text in the ANSI code page.
[[nodiscard]] Text SystemErrorText(std::uint32_t error);

}  // namespace zantrel
