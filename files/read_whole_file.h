// Reading a whole file, as every command holds its texts whole in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace zantrel {

// Files this size or larger are refused, as the commands hold a whole file in memory as a Text.
inline constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 31;

// The whole file; nothing when the path is empty or the file cannot be read in full, with the
// system's last error (LastSystemError) telling why (on POSIX systems EFBIG for a file of
// kMaxFileBytes or more, EISDIR for a folder).
[[nodiscard]] std::optional<Bytes> ReadWholeFile(std::string_view ansiPath);

}  // namespace zantrel
