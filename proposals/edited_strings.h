// Proposals for the translation list's stale rows: which of the source's new strings is a stale
// row's string edited (a typo fixed, a word added, dropped or moved, punctuation changed), so that
// the row's translation can follow it. A removed string must get no proposal: a wrong one puts
// someone else's translation in the mod, where a missing one only leaves a string to translate.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace zantrel {

// How much of a string an edit kept, from 0 to 1.
//
// Both strings are cut into words (SplitWords); a word weighs its characters, a Han character or
// a mark weighs one, blanks weigh nothing. The words kept are counted twice, once in order (the
// best alignment of the two strings) and once in any order, and the closeness is what they weigh
// over what both strings weigh: a moved word costs half its weight, and a string of someone
// else's words in another order gains nothing from the order. A word kept in another letter case
// weighs a quarter character less; a word of four letters or more kept with a slip (equal to the
// other once at most one letter is dropped from each: a letter changed, added, dropped or moved,
// two swapped) weighs the letters the two have in common. Shorter words and numbers must be kept
// whole, or "OK" would be "On". Marks alone keep nothing: "(OK)" is no edit of "(否)".
struct EditCloseness {
  std::uint64_t kept = 0;   // in quarter characters, each word kept counted twice
  std::uint64_t total = 1;  // in quarter characters, both strings; never 0

  [[nodiscard]] double Value() const { return double(kept) / double(total); }

  // From 0.65 on. Below, strings of one shape with other words pass for edits ("增加攻击力" and
  // "增加防御力", attack and defence increased, are 0.6); from 0.7, real edits of short strings
  // are lost ("Open door" to "Open", or one character of three changed, are 0.67).
  [[nodiscard]] bool CloseEnough() const;

  friend bool operator==(EditCloseness a, EditCloseness b) {
    return a.kept * b.total == b.kept * a.total;
  }
  friend std::strong_ordering operator<=>(EditCloseness a, EditCloseness b) {
    return a.kept * b.total <=> b.kept * a.total;
  }
};

[[nodiscard]] EditCloseness MeasureEditCloseness(std::string_view original,
                                                 std::string_view candidate);

// Strings longer than this are no edited strings: a translator's strings are far shorter, and a
// longer one is code that the quote pairing swept together (a minified source's runs reach
// megabytes), whose measure costs the square of its words. Such a string gets no proposal and is
// none.
inline constexpr std::size_t kLongestEditedString = 16 * 1024;

// For each original (the strings of the stale rows, in list order), the index of the candidate
// that is the same text edited, or nothing. The candidates are distinct strings. A candidate goes
// to one original at most: pairs are taken closest first, a tie to the earlier original, then to
// the earlier candidate. Nothing where no candidate is close enough, nor for a string longer than
// kLongestEditedString.
//
// Candidates are looked up through an index of their words, never compared one by one: only those
// that share enough words with an original to reach CloseEnough are measured, so the answer is
// the one that measuring every pair would give.
[[nodiscard]] std::vector<std::optional<std::size_t>> MatchEditedStrings(
    std::span<const Text> originals, std::span<const Text> candidates);

}  // namespace zantrel
