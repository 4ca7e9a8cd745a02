// One pass over the source that finds every place where each find occurs (but for the long ones,
// which are searched for when their row comes), and what the engine later needs to know about the
// bytes around those places without reading them again.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "localise/engine/find_index.h"

namespace zantrel::detail {

// A place where a find occurs in the source. For a find that is nothing but a quoted core, the
// scan also notes the first quote after it and whether the pair that quote closes is a find's
// core. While the place still holds the find and the bytes from it up to that quote are
// untouched, these notes tell whether a quoted replacement there needs a look around it.
struct SourcePlace {
  std::uint32_t at = 0;
  std::uint32_t quoteAfter = kNone;  // the first quote after the find's closing quote, if any
  bool noted = false;                // the field above and below hold
  bool pairAfterIsCore = false;      // the bytes of (closing quote, quoteAfter) are a find's core
  bool asciiBefore = false;          // noted, and `at` is 0 or follows an ASCII byte
};

struct SourceScan {
  // Grouped by find, each find's places ascending: find `id` has [firstPlace[id],
  // firstPlace[id + 1]).
  std::vector<SourcePlace> places;
  std::vector<std::uint32_t> firstPlace;
  // Where the source holds the closing fix-up's pattern, ascending.
  std::vector<std::uint32_t> fixUps;
};

[[nodiscard]] SourceScan ScanSource(std::string_view source, FindIndex& finds);

}  // namespace zantrel::detail
