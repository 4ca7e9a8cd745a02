// Up to five find-and-replace pairs applied one after another, each to the previous result.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace zantrel {

struct ReplacePair {
  std::string_view find;
  std::string_view replacement;
};

// Each pair is one ReplaceText with the shared count (a limit per pair; none when omitted), start
// (0 counts as 1) and flag, so a later pair sees what an earlier one put in. A pair with an empty
// find changes nothing.
[[nodiscard]] Text ChainedReplace(std::string_view text, std::initializer_list<ReplacePair> pairs,
                                  std::optional<std::int32_t> count = std::nullopt,
                                  std::int32_t start = 1, bool caseSensitive = false);

}  // namespace zantrel
