// The bytes by which the file system knows a file, and the program's paths.
//
// Paths are Texts in the ANSI code page, as every text of the program. The file system knows a
// file by bytes that are UTF-8 when they spell characters, but a folder unzipped from a Windows
// archive may be named in GBK bytes, and any byte may occur. Such a byte, which spells no
// character, is kept in the ANSI path as four bytes of its own that no character uses (in the
// GB18030 range after U+FFFF), so that every file-system path crosses into a Text and back
// unchanged.
#pragma once

#include <string>
#include <string_view>

#include "text/text.h"

namespace zantrel {

[[nodiscard]] std::string FileSystemPath(std::string_view ansiPath);
[[nodiscard]] Text PathFromFileSystem(std::string_view fileSystemPath);

}  // namespace zantrel
