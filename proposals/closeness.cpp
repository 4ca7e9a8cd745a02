#include "proposals/closeness.h"

#include <algorithm>

namespace zantrel::detail {

void WordLists::Add(std::string_view text, Vocabulary& vocabulary,
                    std::vector<std::uint8_t>& present) {
  SplitWords(text, scratchWords_, scratchUnits_);
  std::uint32_t weight = 0;
  for (const Word& word : scratchWords_) {
    const std::uint32_t id = vocabulary.Intern(text, word);
    const std::uint32_t folded = vocabulary.Folded(id);
    if (folded >= present.size())
      present.resize(std::max<std::size_t>(2 * present.size(), folded + 1), 0);
    present[folded] = 1;
    words_.push_back(id);
    weight += vocabulary.Weight(folded);
  }
  ends_.push_back(static_cast<std::uint32_t>(words_.size()));
  weights_.push_back(weight);
}

// The original's words sorted for BagKept and folded for OrderedKept, once for all its
// candidates.
void Measure::SetOriginal(WordsOf original) {
  a_ = original;
  SortedBag(original.words, bagA_);
  foldedA_.clear();
  creditA_.clear();
  for (const std::uint32_t w : original.words) {
    const std::uint32_t folded = v_.Folded(w);
    foldedA_.push_back(folded);
    creditA_.push_back(4 * v_.Weight(folded));
  }
}

EditCloseness Measure::Closeness(WordsOf candidate) {
  SortedBag(candidate.words, bagB_);
  const std::uint64_t total = 4 * (std::uint64_t{a_.weight} + candidate.weight);
  if (total == 0)
    return {0, 1};
  const std::uint64_t bag = BagKept();
  if (wordsKept_ == 0)  // marks alone are no sign of the same text: "(OK)" is not "(否)"
    return {0, total};
  return {bag + OrderedKept(candidate.words), total};
}

// The words kept in order are never more than the original's words that have a partner at all.
std::optional<EditCloseness> Measure::IfClose(WordsOf candidate) {
  SortedBag(candidate.words, bagB_);
  const std::uint64_t total = 4 * (std::uint64_t{a_.weight} + candidate.weight);
  const std::uint64_t bag = BagKept();
  if (wordsKept_ == 0 || !CloseEnough(bag + 4 * partnered_, total))
    return std::nullopt;
  const EditCloseness closeness{bag + OrderedKept(candidate.words), total};
  if (!CloseEnough(closeness.kept, closeness.total))
    return std::nullopt;
  return closeness;
}

// By folded word, then as written.
void Measure::SortedBag(std::span<const std::uint32_t> words,
                        std::vector<std::uint64_t>& bag) const {
  bag.clear();
  for (const std::uint32_t w : words)
    bag.push_back(std::uint64_t{v_.Folded(w)} << 32 | w);
  // Strings are short, and insertion the quickest sort of a few words.
  if (bag.size() > 32) {
    std::sort(bag.begin(), bag.end());
    return;
  }
  for (std::size_t i = 1; i < bag.size(); ++i) {
    const std::uint64_t key = bag[i];
    std::size_t at = i;
    for (; at > 0 && bag[at - 1] > key; --at)
      bag[at] = bag[at - 1];
    bag[at] = key;
  }
}

// What two words of different folded forms pair up for, in quarter characters (a word pairs
// with itself for 4 a character, and a quarter less with itself in another case).
std::uint32_t Measure::SlipCredit(std::uint32_t a, std::uint32_t b) const {
  const std::uint32_t common = v_.SlipCommon(v_.Folded(a), v_.Folded(b));
  if (common == 0 || WithinOneSlip(v_.Written(a), v_.Written(b)))
    return 4 * common;
  return 4 * common - 1;  // and the letter case changed
}

// The words kept in any order: the same words first, the same but for letter case next, the
// slips among what is left last.
std::uint64_t Measure::BagKept() {
  std::uint64_t kept = 0;
  wordsKept_ = 0;
  partnered_ = 0;
  leftA_.clear();
  leftB_.clear();
  const std::vector<std::uint64_t>& a = bagA_;
  const std::vector<std::uint64_t>& b = bagB_;
  auto groupEnd = [](const std::vector<std::uint64_t>& bag, std::size_t from) {
    std::size_t to = from + 1;
    while (to < bag.size() && bag[to] >> 32 == bag[from] >> 32)
      ++to;
    return to;
  };
  for (std::size_t i = 0, j = 0; i < a.size() || j < b.size();) {
    const std::uint64_t foldedA = i < a.size() ? a[i] >> 32 : UINT64_MAX;
    const std::uint64_t foldedB = j < b.size() ? b[j] >> 32 : UINT64_MAX;
    if (foldedA < foldedB) {
      const auto folded = static_cast<std::uint32_t>(foldedA);
      const std::size_t end = groupEnd(a, i);
      if (v_.MaySlipAsOriginal(folded)) {
        partnered_ += (end - i) * v_.Weight(folded);
        leftA_.push_back({folded, static_cast<std::uint32_t>(end - i)});
      }
      i = end;
      continue;
    }
    if (foldedB < foldedA) {
      const auto folded = static_cast<std::uint32_t>(foldedB);
      const std::size_t end = groupEnd(b, j);
      if (v_.MaySlipAsCandidate(folded))
        leftB_.push_back({folded, static_cast<std::uint32_t>(end - j)});
      j = end;
      continue;
    }
    const auto folded = static_cast<std::uint32_t>(foldedA);
    const std::size_t endA = groupEnd(a, i);
    const std::size_t endB = groupEnd(b, j);
    std::uint64_t same = 0;
    for (std::size_t x = i, y = j; x < endA && y < endB;) {
      if (a[x] == b[y]) {
        ++same;
        ++x;
        ++y;
      } else if (a[x] < b[y]) {
        ++x;
      } else {
        ++y;
      }
    }
    const std::uint64_t paired = std::min(endA - i, endB - j);
    const std::uint64_t weight = v_.Weight(folded);
    partnered_ += (endA - i) * weight;
    kept += same * 4 * weight + (paired - same) * (4 * weight - 1);
    if (!v_.Mark(folded))
      wordsKept_ += paired;
    if (endA - i > paired && v_.MaySlipAsOriginal(folded))
      leftA_.push_back({folded, static_cast<std::uint32_t>(endA - i - paired)});
    if (endB - j > paired && v_.MaySlipAsCandidate(folded))
      leftB_.push_back({folded, static_cast<std::uint32_t>(endB - j - paired)});
    i = endA;
    j = endB;
  }
  // The slips pair greedily, the most letters in common first, then in the order of the words'
  // text, so that the numbering of the words (which depends on the other strings at hand)
  // changes nothing.
  slipPairs_.clear();
  for (std::uint32_t x = 0; x < leftA_.size(); ++x) {
    for (std::uint32_t y = 0; y < leftB_.size(); ++y) {
      if (const std::uint32_t common = v_.SlipCommon(leftA_[x].folded, leftB_[y].folded))
        slipPairs_.push_back({common, x, y});
    }
  }
  std::sort(slipPairs_.begin(), slipPairs_.end(), [&](const SlipPair& p, const SlipPair& q) {
    if (p.common != q.common)
      return p.common > q.common;
    const std::uint32_t pa = leftA_[p.left].folded;
    const std::uint32_t qa = leftA_[q.left].folded;
    if (pa != qa)
      return v_.FoldedText(pa) < v_.FoldedText(qa);
    return v_.FoldedText(leftB_[p.right].folded) < v_.FoldedText(leftB_[q.right].folded);
  });
  for (const SlipPair& slip : slipPairs_) {
    Leftover& left = leftA_[slip.left];
    Leftover& right = leftB_[slip.right];
    const std::uint32_t paired = std::min(left.count, right.count);
    wordsKept_ += paired;
    kept += std::uint64_t{paired} * 4 * slip.common;
    left.count -= paired;
    right.count -= paired;
  }
  return kept;
}

// The words kept in order: the best alignment. A word equal to the other string's first (or
// last) word pairs with it in some best alignment, so equal ends are paired without the table.
std::uint64_t Measure::OrderedKept(std::span<const std::uint32_t> b) {
  const std::span<const std::uint32_t> a = a_.words;
  std::uint64_t kept = 0;
  std::size_t first = 0;  // of the middle, in both
  std::size_t endA = a.size();
  std::size_t endB = b.size();
  while (first < endA && first < endB && a[first] == b[first])
    kept += creditA_[first++];
  while (endA > first && endB > first && a[endA - 1] == b[endB - 1]) {
    kept += creditA_[--endA];
    --endB;
  }
  if (first == endA || first == endB)
    return kept;
  foldedB_.clear();
  slipsB_.clear();
  for (std::size_t j = first; j < endB; ++j) {
    foldedB_.push_back(v_.Folded(b[j]));
    slipsB_.push_back(v_.MaySlipAsCandidate(foldedB_.back()));
  }
  const std::size_t m = endB - first;
  row_.assign(m + 1, 0);
  for (std::size_t i = first; i < endA; ++i) {
    const std::uint32_t wordA = a[i];
    const std::uint32_t foldedA = foldedA_[i];
    const std::uint32_t credit = creditA_[i];
    const bool slips = v_.MaySlipAsOriginal(foldedA);
    std::uint32_t diagonal = 0;
    for (std::size_t j = 0; j < m; ++j) {
      const std::uint32_t up = row_[j + 1];
      std::uint32_t best = std::max(up, row_[j]);
      if (wordA == b[first + j])
        best = std::max(best, diagonal + credit);
      else if (foldedA == foldedB_[j])
        best = std::max(best, diagonal + credit - 1);
      else if (slips && slipsB_[j] != 0)
        best = std::max(best, diagonal + SlipCredit(wordA, b[first + j]));
      diagonal = up;
      row_[j + 1] = best;
    }
  }
  return kept + row_.back();
}

}  // namespace zantrel::detail
