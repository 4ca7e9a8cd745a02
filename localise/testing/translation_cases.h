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

}  // namespace zantrel::testing
