// The localisation run without a pass over the whole text per row.
//
// The rows must act exactly as if each rewrote the whole text in turn: a row takes the first
// occurrence of its find in the text that the rows before it left (letters A-Z folded, a match
// starting only where a character starts), a later row may match bytes an earlier row put in or
// straddle them, and a match that ends inside a two-byte character moves the character starts
// after it. The engine keeps the source untouched and the replaced stretches beside it, knows
// every place where each row's find occurs, and after each replacement looks again only at the
// few bytes around it whose matches could have changed.
#pragma once

#include <string_view>

#include "localise/translation_table.h"

namespace zantrel {

// Every row in table order on the first occurrence of its find left by the rows before, then the
// closing fix-up (every ."）)] at a character start becomes .).")]).
[[nodiscard]] Text TranslateSource(std::string_view source, const TranslationTable& table);

}  // namespace zantrel
