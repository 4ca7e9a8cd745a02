/*
 * Greedily matches each original to at most one candidate: every pair within the length limit is
 * measured, the close-enough ones are ranked by closeness, and a pair is accepted only while
 * neither its original nor its candidate is taken.
 */
#include "proposals/testing/edited_strings_pairwise.h"

#include <algorithm>

#include "proposals/edited_strings.h"

namespace zantrel::testing {

std::vector<std::optional<std::size_t>> MatchEditedStringsPairwise(
    std::span<const Text> originals, std::span<const Text> candidates) {
  struct Pair {
    EditCloseness closeness;
    std::size_t original;
    std::size_t candidate;
  };
  std::vector<Pair> pairs;
  for (std::size_t o = 0; o < originals.size(); ++o) {
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      if (originals[o].size() > kLongestEditedString || candidates[c].size() > kLongestEditedString)
        continue;
      const EditCloseness closeness = MeasureEditCloseness(originals[o], candidates[c]);
      if (closeness.CloseEnough())
        pairs.push_back({closeness, o, c});
    }
  }
  // Pairs were pushed original by original, then candidate by candidate, so a stable sort keeps
  // ties in that order and the earlier original, then the earlier candidate, wins.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& x, const Pair& y) { return x.closeness > y.closeness; });
  std::vector<std::optional<std::size_t>> matches(originals.size());
  std::vector<bool> taken(candidates.size(), false);
  for (const Pair& pair : pairs) {
    if (matches[pair.original] || taken[pair.candidate])
      continue;
    matches[pair.original] = pair.candidate;
    taken[pair.candidate] = true;
  }
  return matches;
}

}  // namespace zantrel::testing
