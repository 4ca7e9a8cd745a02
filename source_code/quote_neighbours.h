// What the few bytes known just around a quoted string tell of it, where no more of the code is
// at hand: a check knows only the bytes around the place its row replaced.
#pragma once

#include <string_view>

#include "source_code/string_escapes.h"

namespace zantrel {

// How the string whose opening quote follows `beforeQuote` reads its backslashes: verbatim after
// C#'s @ (@"…", $@"…", @$"…").
[[nodiscard]] StringSyntax SyntaxOpenedBy(std::string_view beforeQuote);

// A string between brackets is a key (dict["key"], Lua's and C#'s { ["key"] = 1 }), unless the
// bracket opens an array after an assignment, a call or a condition (x = ["a"]); one that only
// opens them is the first of an array's words (["Start", "Load"]). `beforeQuote` ends where the
// opening quote starts, `afterQuote` starts after the closing one.
[[nodiscard]] bool IsLookUpKey(std::string_view beforeQuote, std::string_view afterQuote);

// The name of the table a look-up key indexes (L in L["Close"]); empty when no name stands just
// before the bracket.
[[nodiscard]] std::string_view TableOfKey(std::string_view beforeQuote);

}  // namespace zantrel
