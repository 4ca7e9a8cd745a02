// Extraction: every double-quoted string of the source, one per line.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "desktop/desktop.h"

namespace zantrel {

struct ExtractedStrings {
  std::int32_t count;
  Text lines;  // one string a line, as the extracted box shows them
};

// The contents of every pair of double quotes (quotes pair up in order along a line; a backslash
// escapes nothing), each on a line, the lines normalised; or, when the pattern cannot run or
// nothing is quoted, the message that says so.
[[nodiscard]] std::variant<ExtractedStrings, Text> ExtractStrings(std::string_view source);

// Puts the strings into the extracted box and gives their number; or shows the message and gives
// 0, leaving the box as it was.
std::int32_t ExtractQuotedStrings(Desktop& desktop, std::string_view source);

}  // namespace zantrel
