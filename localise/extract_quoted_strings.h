// Extraction: every double-quoted string of the source, one per line.
#pragma once

#include <cstdint>
#include <string_view>

#include "desktop/desktop.h"

namespace zantrel {

// Puts the contents of every pair of double quotes on one line (quotes pair up in order along a
// line; a backslash escapes nothing) into the extracted box and gives their number. When the
// pattern cannot run, or nothing is quoted, shows why and gives 0, leaving the box as it was.
std::int32_t ExtractQuotedStrings(Desktop& desktop, std::string_view source);

}  // namespace zantrel
