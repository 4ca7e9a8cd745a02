// The texts both window benchmarks, the Qt window's and the Win32 window's, give their windows, so
// that their figures stand side by side.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace zantrel::bench {

// The mods one after the other, again and again, cut at the end of the line that reaches `bytes`.
[[nodiscard]] Text Repeated(const std::vector<Text>& mods, std::size_t bytes);

// The text with every line break a space: one line, as a minified source is.
[[nodiscard]] Text OnOneLine(Text text);

// A list with a row for every extracted string, as a translator makes one: "s"---"译s".
[[nodiscard]] Text TranslationListFor(std::string_view extracted);

}  // namespace zantrel::bench
