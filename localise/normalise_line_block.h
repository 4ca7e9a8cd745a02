#pragma once

#include <string_view>

#include "text/text.h"

namespace zantrel {

// Drops one CR LF at each end, then every line break that makes a blank line: a CR goes when it is
// the first byte or follows a CR or LF, an LF when it is the last byte or precedes a CR or LF, all
// judged on the text before anything is removed. So runs of CR LF inside become one CR LF, while
// two or more at the end leave a lone CR and two or more at the start a lone LF.
[[nodiscard]] Text NormaliseLineBlock(std::string_view text);

}  // namespace zantrel
