// Which bytes around a new region the localisation engine searches again: those where an
// occurrence that the replacement could have created or moved can start, and as many more on
// either side as the finds still to come need to be compared there.
#pragma once

#include <cstddef>

#include "localise/engine/edited_text.h"
#include "localise/engine/find_index.h"

namespace zantrel::detail {

// Where in the window each kind of find is searched, in the window's offsets.
struct Plan {
  std::size_t startsEnd = 0;  // occurrences starting before this can be new
  std::size_t quoteFrom = 0, quoteTo = 0;
  std::size_t automatonFrom = 0, automatonTo = 0;
};

// Copies the bytes around `region` that an occurrence of the finds within `reach` may need into
// `window`, and says where in them to look. `shifted`: the character starts after the region
// flipped.
Plan CopyWindow(EditedText& text, EditedText::RegionId region, const Reach& reach, bool shifted,
                Window& window);

}  // namespace zantrel::detail
