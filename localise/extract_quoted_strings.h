// Extraction: every double-quoted string of the source, one per line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "localise/failure.h"
#include "localise/source_range.h"

namespace zantrel {

struct ExtractedStrings {
  std::int32_t count;
  Text lines;  // one string a line, as the extracted box shows them
};

// The contents of every pair of double quotes (quotes pair up in order along a line; a backslash
// escapes nothing), each on a line, the lines normalised. Fails with kPatternFailed when the
// pattern cannot run, and kNothingQuoted when nothing is quoted.
[[nodiscard]] Result<ExtractedStrings> ExtractQuotedStrings(std::string_view source);

// The quoted strings of the source, quotes included, as the extraction pairs them: each quote with
// the next one on its line, a quote without a partner passed over. Every step that asks where an
// extracted string stands in the source asks this.
[[nodiscard]] std::vector<SourceRange> QuotedStringRanges(std::string_view source);

}  // namespace zantrel
