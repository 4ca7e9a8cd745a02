// The checks of a translation list against the source it is applied to: what each row breaks in
// the mod's code, or may not do as the translator meant, judged where the row actually lands.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "localise/translation_engine.h"
#include "localise/translation_table.h"

namespace zantrel {

enum class CheckKind {
  // The row breaks the code.
  kQuote,        // a quote in the translation ends the string
  kEscape,       // a backslash escapes the closing quote, or an escape of the original is lost
  kPlaceholder,  // the placeholders or markup tags differ from the original's
  kCode,         // the original is a name the code reads, not text
  kShape,        // the original or the translation is not one quoted string
  // The row may not do what was meant.
  kSpace,      // blanks outside the quotes
  kRepeat,     // the original occurs more often than the list has rows for it
  kCase,       // the row matched only with letter case ignored
  kUnmatched,  // the row replaced nothing
};

[[nodiscard]] bool BreaksTheCode(CheckKind kind);

// The kind's name as the command line prints it: "quote", "escape", ...
[[nodiscard]] std::string_view CheckKindWord(CheckKind kind);

struct Finding {
  std::size_t line;  // the row's line in the list (TranslationRow::line)
  CheckKind kind;
  Text explanation;  // one short Chinese sentence, in the code page, naming what was found
  bool operator==(const Finding&) const = default;
};

// Every finding of every row: rows in table order, a row's findings in the order of CheckKind, at
// most one of each kind. `list` is the list as read (its raw lines name the full-width marks the
// parse folded), `table` its ParseTranslationList, `translation` the run of `table` on `source`
// with landings (TranslateSourceWithMatches(source, table, true)). A row whose translation is its
// original, kept on purpose, is judged only on its letter case.
[[nodiscard]] std::vector<Finding> CheckRows(std::string_view list, const TranslationTable& table,
                                             const Translation& translation,
                                             std::string_view source);

}  // namespace zantrel
