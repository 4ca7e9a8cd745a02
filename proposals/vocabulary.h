// The words of the strings that the proposals for stale rows weigh against each other, numbered
// once for all of them, and the slips between the stale rows' words and the new strings' words:
// the typos whose fix leaves a word recognisable.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "proposals/words.h"

namespace zantrel::detail {

inline constexpr std::uint32_t kNoWord = UINT32_MAX;

// Two words can have a slip between them when the longer has kMinSlipWord characters or more: in
// shorter words one letter changed makes another word ("OK", "On"). Words past kMaxSlipWord
// characters are identifiers and the like, which no typo fix touches.
inline constexpr std::uint32_t kMinSlipWord = 4;
inline constexpr std::uint32_t kMaxSlipWord = 40;

// Eight bytes at a time: words and strings are short, and there are many of them.
inline std::uint64_t HashBytes(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15u;
  std::uint64_t h = bytes.size() * kMultiplier;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= 8; left -= 8, p += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    h = (h ^ chunk) * kMultiplier;
    h ^= h >> 29;
  }
  if (left > 0) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, p, left);
    h = (h ^ chunk) * kMultiplier;
  }
  h ^= h >> 32;
  h *= 0xff51afd7ed558ccdu;
  h ^= h >> 33;
  return h;
}

// Numbers distinct byte strings 0, 1, 2... in the order first seen. It keeps views, so the bytes
// must outlive it.
class InternTable {
 public:
  std::uint32_t Find(std::string_view key) const { return Probe(key, HashBytes(key)).second; }

  // The key's number, and whether it is new.
  std::pair<std::uint32_t, bool> Intern(std::string_view key) {
    const std::uint64_t hash = HashBytes(key);
    const auto [slot, id] = Probe(key, hash);
    if (id != kNoWord)
      return {id, false};
    const auto added = static_cast<std::uint32_t>(keys_.size());
    slots_[slot] = (hash >> 32 << 32) | (std::uint64_t{added} + 1);
    keys_.push_back(key);
    if (2 * keys_.size() > slots_.size())
      Grow();
    return {added, true};
  }

  std::string_view Key(std::uint32_t id) const { return keys_[id]; }
  std::size_t size() const { return keys_.size(); }

 private:
  // The slot that holds the key, or the free one where it would go.
  std::pair<std::size_t, std::uint32_t> Probe(std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = slots_[i];
      if (slot == 0)
        return {i, kNoWord};
      const auto id = static_cast<std::uint32_t>(slot) - 1;
      if (slot >> 32 == hash >> 32 && keys_[id] == key)
        return {i, id};
    }
  }

  void Grow();

  // The high half of the key's hash above its id + 1; 0 when free.
  std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(16, 0);
  std::vector<std::string_view> keys_;
};

// Whether two words are equal once at most one character is dropped from each: one character
// changed, added, dropped or moved, or two swapped. Words past kMaxSlipWord characters never are.
[[nodiscard]] bool WithinOneSlip(std::string_view a, std::string_view b);

// A pair of folded words with a slip between them: one of the originals', one of the candidates'.
struct Slip {
  std::uint32_t original;
  std::uint32_t candidate;
  std::uint32_t common;  // characters in common
  auto operator<=>(const Slip&) const = default;
};

// Every word of the strings at hand, numbered as written and folded to lower case (ASCII letters
// only: a trail byte in A-Z belongs to another character), with the slips between the originals'
// words and the candidates'.
class Vocabulary {
 public:
  // The number of the word `text[word]` as written.
  std::uint32_t Intern(std::string_view text, const Word& word) {
    const std::string_view bytes = text.substr(word.begin, word.end - word.begin);
    const auto [id, added] = written_.Intern(bytes);
    if (added)
      foldedOf_.push_back(InternFolded(bytes, word));
    return id;
  }

  std::uint32_t Folded(std::uint32_t word) const { return foldedOf_[word]; }
  std::string_view Written(std::uint32_t word) const { return written_.Key(word); }
  std::size_t FoldedCount() const { return folded_.size(); }
  std::string_view FoldedText(std::uint32_t folded) const { return folded_.Key(folded); }
  // Characters for a word of letters, one for a Han character or a mark.
  std::uint32_t Weight(std::uint32_t folded) const { return weight_[folded]; }
  bool Mark(std::uint32_t folded) const { return mark_[folded] != 0; }

  // Finds the slips between the folded words flagged as the originals' and the candidates'.
  void FindSlips(const std::vector<std::uint8_t>& inOriginals,
                 const std::vector<std::uint8_t>& inCandidates);

  bool MaySlipAsOriginal(std::uint32_t folded) const { return slipsAsOriginal_[folded] != 0; }
  bool MaySlipAsCandidate(std::uint32_t folded) const { return slipsAsCandidate_[folded] != 0; }

  // The characters in common of two folded words with a slip between them, or 0.
  std::uint32_t SlipCommon(std::uint32_t original, std::uint32_t candidate) const {
    const auto it = std::lower_bound(slips_.begin(), slips_.end(), Slip{original, candidate, 0});
    return it != slips_.end() && it->original == original && it->candidate == candidate ? it->common
                                                                                        : 0;
  }

  // The candidates' words with a slip from this word of the originals.
  std::span<const Slip> SlipsOf(std::uint32_t original) const {
    const auto first = std::lower_bound(slips_.begin(), slips_.end(), Slip{original, 0, 0});
    const auto last = std::lower_bound(first, slips_.end(), Slip{original + 1, 0, 0});
    return {first, last};
  }

 private:
  std::uint32_t InternFolded(std::string_view bytes, const Word& word);

  InternTable written_;
  InternTable folded_;
  std::deque<std::string> foldedStore_;  // the folded words that differ from every written one
  std::vector<std::uint32_t> foldedOf_;  // by word as written
  std::vector<std::uint32_t> weight_;    // by folded word, as are the rest
  std::vector<std::uint8_t> mark_;
  std::vector<std::uint8_t> mayHaveSlips_;  // a word of letters, not a number, of a slip's length
  std::vector<std::uint8_t> slipsAsOriginal_;
  std::vector<std::uint8_t> slipsAsCandidate_;
  std::vector<Slip> slips_;  // sorted
};

}  // namespace zantrel::detail
