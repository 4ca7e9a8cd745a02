// Extraction: every double-quoted string of the source, one per line.
#pragma once

#include <cstdint>
#include <string_view>

#include "localise/failure.h"

namespace zantrel {

struct ExtractedStrings {
  std::int32_t count;
  Text lines;  // one string a line, as the extracted box shows them
};

// The contents of every pair of double quotes (quotes pair up in order along a line; a backslash
// escapes nothing), each on a line, the lines normalised. Fails with kPatternFailed when the
// pattern cannot run, and kNothingQuoted when nothing is quoted.
[[nodiscard]] Result<ExtractedStrings> ExtractQuotedStrings(std::string_view source);

}  // namespace zantrel
