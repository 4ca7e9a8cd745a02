// The bytes by which the system hands a path to the program (an argument) and the program shows
// it, and the program's paths.
//
// Paths are Texts in the ANSI code page, as every text of the program. On a POSIX system the file
// system knows a file by bytes that are UTF-8 when they spell characters, but a folder unzipped
// from a Windows archive may be named in GBK bytes, and any byte may occur. Such a byte, which
// spells no character, is kept in the ANSI path as four bytes of its own that no character uses
// (in the GB18030 range after U+FFFF), so that every file-system path crosses into a Text and back
// unchanged (path_bytes_posix.cpp). Windows knows a file by UTF-16, which the code page holds
// whole: the program reaches its files through the wide API (path_bytes_windows.h) and takes and
// shows paths in the system's encoding (path_bytes_windows.cpp).
#pragma once

#include <string>
#include <string_view>

#include "text/text.h"

namespace zantrel {

[[nodiscard]] std::string FileSystemPath(std::string_view ansiPath);
[[nodiscard]] Text PathFromFileSystem(std::string_view fileSystemPath);

}  // namespace zantrel
