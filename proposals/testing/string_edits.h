// Updates of a mod as its author makes them, for the proposals for stale rows to be tried on: some
// strings edited once each, some removed, unrelated ones added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace zantrel::testing {

// In a Chinese string a word is a Han character or two, and a typo a wrong character.
enum class StringEdit : std::uint8_t {
  kTypo,       // a letter changed, added, dropped or swapped with the next one
  kWordAdded,  // a common word, as authors add them ("all", "new", "当前")
  kWordDropped,
  kWordMoved,    // to another place between words
  kPunctuation,  // the final mark changed, added or dropped, or a comma added after a word
};

inline constexpr StringEdit kStringEdits[] = {StringEdit::kTypo, StringEdit::kWordAdded,
                                              StringEdit::kWordDropped, StringEdit::kWordMoved,
                                              StringEdit::kPunctuation};

[[nodiscard]] const char* StringEditName(StringEdit edit);

// The text (in the code page) with one edit of that kind, or nothing where the text has no place
// for one (no word to drop from a one-word string).
[[nodiscard]] std::optional<Text> EditString(std::string_view text, StringEdit edit,
                                             std::mt19937& rng);

struct ModUpdate {
  // The stale rows' strings in list order: the edited ones as they were, and the removed ones.
  std::vector<Text> originals;
  // Per original: what it was edited into, as an index into `candidates`; nothing where removed.
  std::vector<std::optional<std::size_t>> editedInto;
  std::vector<std::optional<StringEdit>> edits;
  // The new source's strings that no unchanged row covers, in source order: the edited forms,
  // with the added strings spread among them.
  std::vector<Text> candidates;
};

// From the old source's distinct strings: a third edited (one edit each, of a kind the string has
// room for, into a string neither source held before), a tenth removed, the rest unchanged; the
// `added` strings (none of them among `strings`) join the new source.
// The strings a translator lists: distinct, and text that a player reads, holding a Han
// character or two words of letters with a blank between them. A mod's code is full of strings
// that are keys, identifiers and paths ("itemId", "Data/Crops"), which no list holds.
[[nodiscard]] std::vector<Text> ListedStrings(std::string_view source);

// The strings of `others` that are unrelated to `strings`: an added string with the same words
// as one of them, in another letter case or with other blanks or marks, would be that string
// edited.
[[nodiscard]] std::vector<Text> Unrelated(const std::vector<Text>& strings,
                                          const std::vector<Text>& others);

[[nodiscard]] ModUpdate SimulateModUpdate(std::span<const Text> strings,
                                          std::span<const Text> added, std::uint32_t seed);

}  // namespace zantrel::testing
