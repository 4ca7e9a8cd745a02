// Sources and translation tables built to hit the localisation run's hard cases: tiny alphabets of
// quotes, letters in both cases, high-bit bytes, CR, LF and the fix-up's bytes; finds cut from the
// text as the earlier rows left it, from earlier replacements and across their edges; empty and
// repeated finds. Shared by the deterministic test and the fuzzer.
#pragma once

#include <cstdint>
#include <functional>

#include "localise/translation_table.h"

namespace zantrel::testing {

struct TranslationCase {
  Text source;
  TranslationTable table;
};

// Every choice comes from `next`, so a seeded generator and a fuzzer's bytes both work; any
// sequence of values, all zeros included, gives a valid case.
[[nodiscard]] TranslationCase MakeTranslationCase(const std::function<std::uint32_t()>& next);

// The same case with every b of its source and rows grown into a run of b just over half as long
// as the finds that the engine searches for in the whole text: a find with two of them or more is
// searched that way, one with a single run reaches far around every replacement.
[[nodiscard]] TranslationCase WithLongRuns(const TranslationCase& c);

}  // namespace zantrel::testing
