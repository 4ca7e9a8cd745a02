#include "proposals/vocabulary.h"

#include <array>
#include <bit>

#include "text/code_page.h"

namespace zantrel::detail {
namespace {

// A word of at most kMaxSlipWord characters, character by character.
class Characters {
 public:
  explicit Characters(std::string_view word) : word_(word) {
    for (std::size_t i = 0; i < word.size() && count_ <= kMaxSlipWord;
         i += CodePageCharacterLength(word, i))
      at_[count_++] = static_cast<std::uint16_t>(i);
    at_[count_] = static_cast<std::uint16_t>(std::min<std::size_t>(word.size(), UINT16_MAX));
  }
  // kMaxSlipWord + 1 for a longer word.
  std::size_t size() const { return count_; }
  std::string_view operator[](std::size_t i) const {
    return word_.substr(at_[i], at_[i + 1] - at_[i]);
  }

 private:
  std::string_view word_;
  std::array<std::uint16_t, kMaxSlipWord + 2> at_{};
  std::size_t count_ = 0;
};

// The hashes of a word and of the word less each of its characters. A polynomial hash of the
// bytes makes each of them a sum of a prefix's and a suffix's, so that no variant is built.
class VariantHashes {
 public:
  void Of(std::string_view word) {
    prefix_.assign(1, 0);
    power_.assign(1, 1);
    for (const char c : word) {
      prefix_.push_back(prefix_.back() * kBase + static_cast<unsigned char>(c) + 1);
      power_.push_back(power_.back() * kBase);
    }
    starts_.clear();
    for (std::size_t i = 0; i < word.size(); i += CodePageCharacterLength(word, i))
      starts_.push_back(i);
    starts_.push_back(word.size());
  }

  // The characters, and one more for the whole word.
  std::size_t size() const { return starts_.size(); }

  // The word less its character `drop`, or the whole word when drop is the character count.
  std::uint64_t operator[](std::size_t drop) const {
    const std::size_t n = prefix_.size() - 1;
    std::uint64_t h = prefix_[n];
    if (drop + 1 < starts_.size()) {
      const std::size_t from = starts_[drop];
      const std::size_t to = starts_[drop + 1];
      const std::uint64_t suffix = prefix_[n] - prefix_[to] * power_[n - to];
      h = prefix_[from] * power_[n - to] + suffix;
    }
    // The high bits pick the filter's bit: mix the low ones into them.
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9u;
    return h ^ (h >> 32);
  }

 private:
  static constexpr std::uint64_t kBase = 0x100000001b3u;
  std::vector<std::uint64_t> prefix_;  // hash of the first i bytes
  std::vector<std::uint64_t> power_;
  std::vector<std::size_t> starts_;  // of the characters, the length last
};

}  // namespace

void InternTable::Grow() {
  slots_.assign(2 * slots_.size(), 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t id = 0; id < keys_.size(); ++id) {
    const std::uint64_t hash = HashBytes(keys_[id]);
    std::size_t i = hash & mask;
    while (slots_[i] != 0)
      i = (i + 1) & mask;
    slots_[i] = (hash >> 32 << 32) | (std::uint64_t{id} + 1);
  }
}

bool WithinOneSlip(std::string_view wordA, std::string_view wordB) {
  const Characters a(wordA);
  const Characters b(wordB);
  const std::size_t la = a.size();
  const std::size_t lb = b.size();
  if (la > kMaxSlipWord || lb > kMaxSlipWord || la > lb + 1 || lb > la + 1)
    return false;
  const std::size_t shorter = std::min(la, lb);
  std::size_t prefix = 0;
  while (prefix < shorter && a[prefix] == b[prefix])
    ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter && a[la - 1 - suffix] == b[lb - 1 - suffix])
    ++suffix;
  if (la != lb)  // the longer less one character is the shorter
    return prefix + suffix >= shorter;
  if (prefix == la)
    return true;
  // Drop a character at `from` from one word and at `to` from the other: between the two, each
  // word's characters are the other's one place on.
  const std::size_t from = prefix;
  const std::size_t to = std::max(la - suffix - 1, from);
  bool aAhead = true;
  bool bAhead = true;
  for (std::size_t k = from; k < to; ++k) {
    aAhead = aAhead && a[k + 1] == b[k];
    bAhead = bAhead && b[k + 1] == a[k];
  }
  return aAhead || bAhead;
}

std::uint32_t Vocabulary::InternFolded(std::string_view bytes, const Word& word) {
  std::string_view key = bytes;
  if (word.kind == WordKind::kLetters &&
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    std::string folded(bytes);
    for (std::size_t i = 0; i < folded.size(); i = NextCharacter(folded, i)) {
      if (!IsLeadByte(folded[i]))
        folded[i] = static_cast<char>(FoldCase(static_cast<unsigned char>(folded[i])));
    }
    if (folded != bytes) {
      const std::uint32_t known = folded_.Find(folded);
      if (known != kNoWord)
        return known;
      key = foldedStore_.emplace_back(std::move(folded));
    }
  }
  const auto [id, added] = folded_.Intern(key);
  if (added) {
    weight_.push_back(word.kind == WordKind::kLetters ? word.characters : 1);
    mark_.push_back(word.kind == WordKind::kMark);
    // A number that changed is no slip of the keyboard.
    const bool number =
        std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    mayHaveSlips_.push_back(word.kind == WordKind::kLetters && !number &&
                            word.characters + 1 >= kMinSlipWord && word.characters <= kMaxSlipWord);
  }
  return id;
}

// Two words with a slip between them share a variant: themselves or themselves less one
// character. So every original word's variants are hashed, and each candidate word's variants
// looked up among them.
void Vocabulary::FindSlips(const std::vector<std::uint8_t>& inOriginals,
                           const std::vector<std::uint8_t>& inCandidates) {
  struct Variant {
    std::uint64_t hash;
    std::uint32_t word;
    bool operator<(const Variant& other) const { return hash < other.hash; }
  };
  std::vector<Variant> variants;
  VariantHashes hashes;
  for (std::uint32_t w = 0; w < inOriginals.size(); ++w) {
    if (inOriginals[w] == 0 || mayHaveSlips_[w] == 0)
      continue;
    hashes.Of(folded_.Key(w));
    for (std::size_t drop = 0; drop < hashes.size(); ++drop)
      variants.push_back({hashes[drop], w});
  }
  std::sort(variants.begin(), variants.end());
  // Nearly every candidate's variant is nobody's: a bitmap of the hashes, about 16 bits a
  // variant, turns most away before the search.
  const auto filterBits = static_cast<unsigned>(
      std::bit_width(std::clamp<std::size_t>(16 * variants.size(), 64, std::size_t{1} << 20)) - 1);
  std::vector<std::uint64_t> filter((std::size_t{1} << filterBits) / 64);
  for (const Variant& v : variants) {
    const std::uint64_t bit = v.hash >> (64 - filterBits);
    filter[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  for (std::uint32_t w = 0; w < inCandidates.size() && !variants.empty(); ++w) {
    if (inCandidates[w] == 0 || mayHaveSlips_[w] == 0)
      continue;
    const std::string_view word = folded_.Key(w);
    hashes.Of(word);
    for (std::size_t drop = 0; drop < hashes.size(); ++drop) {
      const std::uint64_t hash = hashes[drop];
      const std::uint64_t bit = hash >> (64 - filterBits);
      if ((filter[bit / 64] >> (bit % 64) & 1) == 0)
        continue;
      for (auto it = std::lower_bound(variants.begin(), variants.end(), Variant{hash, 0});
           it != variants.end() && it->hash == hash; ++it) {
        const std::uint32_t lengthA = weight_[it->word];
        const std::uint32_t lengthB = weight_[w];
        if (it->word == w || std::max(lengthA, lengthB) < kMinSlipWord ||
            !WithinOneSlip(folded_.Key(it->word), word))
          continue;
        // Equal lengths: one character each differs; else the longer has one more.
        const std::uint32_t common = std::min(lengthA, lengthB) - (lengthA == lengthB ? 1 : 0);
        slips_.push_back({it->word, w, common});
      }
    }
  }
  std::sort(slips_.begin(), slips_.end());
  slips_.erase(std::unique(slips_.begin(), slips_.end()), slips_.end());
  slipsAsOriginal_.assign(FoldedCount(), 0);
  slipsAsCandidate_.assign(FoldedCount(), 0);
  for (const Slip& slip : slips_) {
    slipsAsOriginal_[slip.original] = 1;
    slipsAsCandidate_[slip.candidate] = 1;
  }
}

}  // namespace zantrel::detail
