// The change between a stale row's string and the string proposed for it, as the update report
// shows it to the translator, who decides from it whether the old translation still fits.
#pragma once

#include <string_view>

#include "text/text.h"

namespace zantrel {

// The change from `before` to `after` word by word (words as SplitWords cuts them: every Han
// character is a word of its own, blanks and punctuation separate words): unchanged words as they
// are, removed ones as [-old-], added ones as {+new+}, a replaced run as [-old-]{+new+}. The
// blanks between words are those of `after` (a change of blanks alone shows as none), but where
// only removed words stand between two words, as in "[-Please-] open", the blank that separated
// them in `before` stays. E.g. "Open the door" -> "Open the red door" gives "Open the {+red+}
// door"; "打开门" -> "打开大门" gives "打开{+大+}门".
[[nodiscard]] Text WordDiff(std::string_view before, std::string_view after);

}  // namespace zantrel
