// When the mod updates: the translator's list carried over to the new version. The rows that still
// replace something stay, byte for byte; the stale ones go, and for those whose string was edited
// rather than removed the edited string is proposed, apart, for the translator to review.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "source_code/source_lexer.h"
#include "workflow/user_files.h"

namespace zantrel {

struct StaleRow {
  std::size_t line;              // in the list, as ListLines numbers it
  Text original;                 // the string the row looked for, between its quotes
  Text translation;              // its translation column, as the list's line holds it
  std::optional<Text> proposal;  // the new source's string that is the original edited
};

struct ListUpdate {
  Bytes list;         // the list file's bytes without the lines of its stale rows
  Bytes suggestions;  // the proposals as rows, in the list's encoding and line breaks
  std::size_t kept = 0;
  std::size_t keptAsTheyAre = 0;  // of them, rows whose translation is their original
  std::vector<StaleRow> stale;    // in list order
  std::size_t proposed = 0;
  // Strings of the new source left to translate, proposals aside: given the old source, those it
  // did not hold.
  std::size_t newStrings = 0;
};

// Carries the list over to the new source. A row is stale when it replaces nothing as the list is
// applied to the new source. Candidates for the proposals are the new source's strings that no
// kept row covers and, given the old source, that the old source did not hold: a string that was
// there already, untranslated, is no edited form of another. `systemEncoding` writes the
// proposals of a list that shows no encoding. Given the new source's language, the count of new
// strings leaves out those that are code (see CodeStrings).
[[nodiscard]] ListUpdate UpdateList(std::string_view newSource, const ListFile& list,
                                    std::optional<std::string_view> oldSource,
                                    FileEncoding systemEncoding,
                                    std::optional<Language> onlyVisibleIn = std::nullopt);

}  // namespace zantrel
