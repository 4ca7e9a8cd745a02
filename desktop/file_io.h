// Whole-file reading and writing and the program's folder, on POSIX. Paths are Texts in the ANSI
// code page and are converted to the file system's encoding (UTF-8) here and nowhere else.
#pragma once

#include <optional>
#include <string_view>

#include "text/text.h"

namespace zantrel {

// Files this size or larger are refused, as the commands hold a whole file in memory as a Text.
inline constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 31;

// The whole file; nothing when the path is empty or the file cannot be read in full.
[[nodiscard]] std::optional<Bytes> ReadWholeFile(std::string_view ansiPath);

// Writes to a temporary file beside the target and renames it into place, so the target is either
// the old file or the new one, never a part. False (and the old file untouched) on any failure.
[[nodiscard]] bool WriteWholeFile(std::string_view ansiPath, std::string_view bytes);

// The folder of the running executable, cut at its last '/'; empty for a program in the root.
[[nodiscard]] Text ExecutableDirectory();

// The path in the file system's encoding.
[[nodiscard]] std::string FileSystemPath(std::string_view ansiPath);

}  // namespace zantrel
