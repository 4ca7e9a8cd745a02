// Whole-file reading and writing, the program's folder and the system's file encoding, on POSIX.
//
// Paths are Texts in the ANSI code page, as every text of the program. The file system knows a
// file by bytes that are UTF-8 when they spell characters, but a folder unzipped from a Windows
// archive may be named in GBK bytes, and any byte may occur. Such a byte, which spells no
// character, is kept in the ANSI path as four bytes of its own that no character uses (in the
// GB18030 range after U+FFFF), so that every file-system path crosses into a Text and back
// unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/file_encoding.h"
#include "text/text.h"

namespace zantrel {

// Files this size or larger are refused, as the commands hold a whole file in memory as a Text.
inline constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 31;

// On failure, the two functions below leave errno telling why, for a message that names the cause.

// The whole file; nothing when the path is empty or the file cannot be read in full.
[[nodiscard]] std::optional<Bytes> ReadWholeFile(std::string_view ansiPath);

// Replaces the file whole or not at all: the bytes go to a temporary file beside it, which is
// renamed over it once written and synced, so an earlier file survives any failure and no
// temporary is left. A symbolic link stays a link and its target is replaced. A replaced file
// keeps its permissions, and its owner and group where the user may keep them; a new file gets
// the permissions the user's umask gives. A file nobody may write (read-only, as a user marks a
// file that must not change) is refused, even for root.
[[nodiscard]] bool WriteWholeFile(std::string_view ansiPath, std::string_view bytes);

// The same for a text in that encoding (see EncodeTextFile), encoded a piece at a time as it is
// written, so that a result of tens of megabytes is not held a second time.
[[nodiscard]] bool WriteWholeTextFile(std::string_view ansiPath, std::string_view text,
                                      FileEncoding encoding);

// The folder of the running executable, cut at its last '/'; empty for a program in the root.
[[nodiscard]] Text ExecutableDirectory();

// The encoding in which the program writes files: that of the locale's character set.
[[nodiscard]] FileEncoding SystemFileEncoding();

// The path's bytes in the file system, and back.
[[nodiscard]] std::string FileSystemPath(std::string_view ansiPath);
[[nodiscard]] Text PathFromFileSystem(std::string_view fileSystemPath);

}  // namespace zantrel
