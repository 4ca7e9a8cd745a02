#include "proposals/word_diff.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "proposals/words.h"

namespace zantrel {
namespace {

// Beyond this many cells the middle of the two strings shows as one replaced run: the list's
// strings are a few hundred characters at most, and a report line is no place for a finer diff
// of longer ones.
constexpr std::size_t kMaxCells = std::size_t{1} << 20;

struct Step {
  enum Kind : std::uint8_t { kSame, kRemoved, kAdded } kind;
  std::size_t before;  // word of `before` (kSame, kRemoved)
  std::size_t after;   // word of `after` (kSame, kAdded)
};

class Side {
 public:
  explicit Side(std::string_view text) : text_(text), words_(SplitWords(text)) {}

  std::size_t size() const { return words_.size(); }
  std::string_view WordAt(std::size_t i) const {
    return text_.substr(words_[i].begin, words_[i].end - words_[i].begin);
  }
  // From the first byte of word `first` to the last of word `last`, blanks between included.
  std::string_view Run(std::size_t first, std::size_t last) const {
    return text_.substr(words_[first].begin, words_[last].end - words_[first].begin);
  }
  // The blanks before word i (i == size(): after the last word).
  std::string_view Gap(std::size_t i) const {
    const std::size_t from = i == 0 ? 0 : words_[i - 1].end;
    const std::size_t to = i == words_.size() ? text_.size() : words_[i].begin;
    return text_.substr(from, to - from);
  }

 private:
  std::string_view text_;
  std::vector<Word> words_;
};

// A shortest edit from the longest common subsequence of words. Where a word may pair early or
// late, it pairs early, and within a run of changes the removals come first.
std::vector<Step> Steps(const Side& a, const Side& b) {
  std::vector<Step> steps;
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a.WordAt(head) == b.WordAt(head))
    ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         a.WordAt(a.size() - 1 - tail) == b.WordAt(b.size() - 1 - tail))
    ++tail;
  for (std::size_t i = 0; i < head; ++i)
    steps.push_back({Step::kSame, i, i});
  const std::size_t n = a.size() - head - tail;
  const std::size_t m = b.size() - head - tail;
  if (n > 0 && m > 0 && (n + 1) * (m + 1) <= kMaxCells) {
    // common[i * (m + 1) + j]: the longest common subsequence of the middles' tails from i and j.
    std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
      return common[i * (m + 1) + j];
    };
    for (std::size_t i = n; i-- > 0;) {
      for (std::size_t j = m; j-- > 0;)
        at(i, j) = a.WordAt(head + i) == b.WordAt(head + j) ? at(i + 1, j + 1) + 1
                                                            : std::max(at(i + 1, j), at(i, j + 1));
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && a.WordAt(head + i) == b.WordAt(head + j)) {
        steps.push_back({Step::kSame, head + i++, head + j++});
      } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
        steps.push_back({Step::kRemoved, head + i++, 0});
      } else {
        steps.push_back({Step::kAdded, 0, head + j++});
      }
    }
  } else {
    for (std::size_t i = 0; i < n; ++i)
      steps.push_back({Step::kRemoved, head + i, 0});
    for (std::size_t j = 0; j < m; ++j)
      steps.push_back({Step::kAdded, 0, head + j});
  }
  for (std::size_t k = tail; k > 0; --k)
    steps.push_back({Step::kSame, a.size() - k, b.size() - k});
  return steps;
}

}  // namespace

Text WordDiff(std::string_view before, std::string_view after) {
  const Side a(before);
  const Side b(after);
  const std::vector<Step> steps = Steps(a, b);
  Text out;
  out.reserve(before.size() + after.size() + 16);
  bool removedOnly = false;  // the run of changes just shown had no added word
  for (std::size_t k = 0; k < steps.size();) {
    const Step& step = steps[k];
    if (step.kind == Step::kSame) {
      std::string_view gap = b.Gap(step.after);
      if (removedOnly && gap.empty())
        gap = a.Gap(step.before);
      out.append(gap).append(b.WordAt(step.after));
      removedOnly = false;
      ++k;
      continue;
    }
    std::size_t firstRemoved = SIZE_MAX, lastRemoved = 0, firstAdded = SIZE_MAX, lastAdded = 0;
    for (; k < steps.size() && steps[k].kind != Step::kSame; ++k) {
      if (steps[k].kind == Step::kRemoved) {
        firstRemoved = std::min(firstRemoved, steps[k].before);
        lastRemoved = steps[k].before;
      } else {
        firstAdded = std::min(firstAdded, steps[k].after);
        lastAdded = steps[k].after;
      }
    }
    const bool added = firstAdded != SIZE_MAX;
    out.append(added ? b.Gap(firstAdded) : a.Gap(firstRemoved));
    if (firstRemoved != SIZE_MAX)
      out.append("[-").append(a.Run(firstRemoved, lastRemoved)).append("-]");
    if (added)
      out.append("{+").append(b.Run(firstAdded, lastAdded)).append("+}");
    removedOnly = !added;
  }
  out.append(b.Gap(b.size()));
  return out;
}

}  // namespace zantrel
