// How a translation's placeholders and tags differ from its original's: a translation that loses
// one makes the format call throw or print the wrong value, or shows the tag as text.
#pragma once

#include <string_view>
#include <vector>

#include "source_code/placeholders.h"

namespace zantrel {

// How a translation's marks differ from its original's. Every kind may change order but not
// number; printf conversions without an index are filled in order, so they must keep it too.
struct MarkDifference {
  std::vector<Mark> missing;  // the original's, not in the translation (original order)
  std::vector<Mark> extra;    // the translation's, not in the original
  bool reordered = false;     // printf conversions the same, in another order
  // Full-width characters in the translation that read as a missing mark once made half-width
  // (｛０｝, ％s, ＜b＞), as the translation spells them; their marks are still in `missing`.
  std::vector<std::string_view> lookAlikes;

  [[nodiscard]] bool empty() const { return missing.empty() && extra.empty() && !reordered; }
};

[[nodiscard]] MarkDifference CompareMarks(std::string_view original, std::string_view translation);

}  // namespace zantrel
