// The "提取字符串" command as a first version would write it: the benchmark's baseline, which it
// times beside the product, and the oracle whose result the product's must equal. The
// regular-expression interpreter without JIT, and iconv opened and run once for every text that
// crosses between the code page and UTF-16.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/text.h"

namespace zantrel::bench {

struct Extraction {
  std::int32_t count = 0;  // quoted strings found; 0 when nothing is quoted
  Text extracted;          // what the extracted box shows
};

// Only for text that the code page can carry both ways, which real and generated mods are.
[[nodiscard]] Extraction StraightforwardExtraction(std::string_view source);

}  // namespace zantrel::bench
