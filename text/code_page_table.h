// The code page's two-byte codes, as the C library's converter read them when the table was made
// (text/code_page_table.cpp, made by scripts/make-code-page-table.sh). The crossing builds on them
// and pins the codes that later versions of the code page changed.
#pragma once

#include <array>
#include <cstddef>

namespace zantrel::detail {

// Lead bytes 81 to FE, each with the trail bytes 40 to FE but 7F.
inline constexpr std::size_t kTwoByteCodeCount = 126 * 190;

// The character of each code, lead byte first, then trail byte.
extern const std::array<char32_t, kTwoByteCodeCount> kTwoByteCodes;

}  // namespace zantrel::detail
