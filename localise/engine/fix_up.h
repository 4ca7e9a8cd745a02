// The closing fix-up: every ."）)] that starts a character becomes .).")].
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "localise/engine/edited_text.h"
#include "text/text.h"

namespace zantrel::detail {

inline constexpr std::string_view kFixUpPattern = ".\"\xA3\xA9)]";

// The text as one string, fixed up. `inSource`: the source offsets where the source holds the
// pattern, ascending (the scan of the source notes them).
[[nodiscard]] Text WriteFixedUp(const EditedText& text, const std::vector<std::uint32_t>& inSource);

}  // namespace zantrel::detail
