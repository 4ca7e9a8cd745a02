// MatchEditedStrings as plainly as it can be said, for the indexed one to be checked against.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "text/text.h"

namespace zantrel::testing {

// Every original measured against every candidate, but those longer than kLongestEditedString; the
// pairs close enough taken closest first, a tie to the earlier original, then to the earlier
// candidate; each side taken once.
[[nodiscard]] std::vector<std::optional<std::size_t>> MatchEditedStringsPairwise(
    std::span<const Text> originals, std::span<const Text> candidates);

}  // namespace zantrel::testing
