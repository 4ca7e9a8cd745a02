// What the running system tells the program: its own folder, the encoding of its files and the
// words of its errors, all under the user's locale.
#pragma once

#include "text/file_encoding.h"
#include "text/text.h"

namespace zantrel {

// The folder of the running executable, cut at its last '/'; empty for a program in the root.
[[nodiscard]] Text ExecutableDirectory();

// The encoding in which the program writes files: that of the locale's character set.
[[nodiscard]] FileEncoding SystemFileEncoding();

// The system's own words for an errno value, in the locale's language ("没有那个文件或目录" under
// zh_CN), as a Text in the ANSI code page.
[[nodiscard]] Text SystemErrorText(int error);

}  // namespace zantrel
