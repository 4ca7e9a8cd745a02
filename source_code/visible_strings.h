// What a player may see among the strings extraction yields, and why the rest is code: the
// translator's list holds only what the game shows, and a code string that stays in it and gets
// translated breaks the mod.
//
// Each occurrence is judged where it stands in the code, and a string is code only when every one
// of its occurrences is: a single word ("Cancel") may be a button's label in one place and an
// animation's name in another, and a missed label is worse than a line the translator deletes. So
// a string is kept whenever its place leaves a doubt.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "localise/extract_quoted_strings.h"
#include "localise/source_range.h"
#include "source_code/source_lexer.h"

namespace zantrel {

enum class CodeKind : std::uint8_t {
  kKey,   // a look-up key: dict["key"], { ["key"] = 1 }, { "key": 1 } (a locale table's L["Text"]
          // is text)
  kName,  // a name the source declares: a type, method, field, property, enum member, function
  kCompared,  // compared (==, !=, ~=, Equals), or a case label
  kCall,      // an argument of a call that takes names: resources, events, components, reflection
  kPath,      // a file or asset path, or a URL
  kFormat,    // nothing but format marks, numbers, signs and punctuation
  kShape,     // shaped like an identifier: camelCase, MainMenu, snake_case, ui.title, MAX_HP
  kComment,   // inside a comment (a plugin's header block, which its editor shows, is text)
  kLog,       // an argument of a log, debug or exception call: text for developers
};

// The kind's name as the command line prints it: "key", "name", ...
[[nodiscard]] std::string_view CodeKindWord(CodeKind kind);

// Each string of `strings` (QuotedStringRanges(source)) in order: nothing when a player may see
// it, else why its occurrence is code. Occurrences of the same contents are all code or all
// nothing. Linear in the source, apart from the look-ups of its names.
[[nodiscard]] std::vector<std::optional<CodeKind>> ClassifyStrings(
    std::string_view source, Language language, std::span<const SourceRange> strings);

// The contents of the strings that are code wherever they stand: what only the visible strings
// leave out. Views into the source.
[[nodiscard]] std::unordered_set<std::string_view> CodeStrings(std::string_view source,
                                                               Language language);

// What ExtractQuotedStrings gives, with only the strings a player may see: the same lines in the
// same order, a subsequence of them. Fails as extraction does.
[[nodiscard]] Result<ExtractedStrings> ExtractVisibleStrings(std::string_view source,
                                                             Language language);

}  // namespace zantrel
