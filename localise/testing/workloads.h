// Mod-sized inputs for benchmarks and large tests: generated C#-like sources, and translation
// tables built from a source's strings the way a translator builds them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "localise/translation_table.h"

namespace zantrel::testing {

// C#-like source of about `bytes` bytes in the ANSI code page: classes and methods with comments
// and quoted strings, English and Chinese, about one string per 450 bytes as in real mods, CR LF
// line breaks, and now and then the closing fix-up's pattern.
[[nodiscard]] Text GenerateModSource(std::size_t bytes, std::uint32_t seed);

// The strings between double quotes as the extraction lists them (QuotedStringRanges, without the
// quotes).
[[nodiscard]] std::vector<std::string_view> QuotedStrings(std::string_view source);

// `rows` rows (0: as many as the source gives) from the source's strings in extraction order:
// most kept, some dropped, some not in the source, some repeated, some in another letter case,
// each translated to Chinese of another length.
[[nodiscard]] TranslationTable BuildTranslationTable(std::string_view source, std::size_t rows,
                                                     std::uint32_t seed);

}  // namespace zantrel::testing
