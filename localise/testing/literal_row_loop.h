// The localisation run done the slow, obvious way: each row rewrites the whole text with
// ChainedReplace, as the workflow was first written. Tests, fuzzers and benchmarks compare the
// product's engine with it; the product itself never links it.
#pragma once

#include <string_view>

#include "localise/translation_engine.h"
#include "localise/translation_table.h"

namespace zantrel::testing {

// One row: the first occurrence of row.find (A-Z folded) replaced by row.replacement.
[[nodiscard]] Text LiteralRow(std::string_view working, const TranslationRow& row);

// The closing fix-up: every ."）)] becomes .).")].
[[nodiscard]] Text LiteralFixUp(std::string_view working);

// Every row in order, then the fix-up; a row matched when its find occurred in the text the rows
// before it left. Each byte of the text is followed from the source to the end, to tell which
// stretches of the source no row replaced. With `landings`, where each row landed too.
[[nodiscard]] Translation LiteralRowLoop(std::string_view source, const TranslationTable& table,
                                         bool landings = false);

}  // namespace zantrel::testing
