// Whether Win32's edit control can wrap a text in good time.
#pragma once

#include <string_view>

namespace zantrel {

// The edit control measures the rest of a line again at each row it wraps it into, so a long line
// costs it time that grows with the square of its length: under Wine a line of 25,000 characters
// takes a second, one of 100,000 twenty, and a minified megabyte hours. Lines of ordinary code,
// even a few thousand characters long, cost nothing worth counting. False when the text's long
// lines would together take more than about half a second.
[[nodiscard]] bool WrapsInGoodTime(std::u16string_view text);

}  // namespace zantrel
