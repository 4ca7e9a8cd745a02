// Comparing two strings' marks or escapes as bags: the same items, each as often, in any order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace zantrel {

// The positions of the items of `a` that the items of `b` do not pair off one for one, in a's
// order. n log n, so that a string full of marks costs no more than sorting them.
template <typename T>
[[nodiscard]] std::vector<std::size_t> Unpaired(const std::vector<T>& a, const std::vector<T>& b) {
  std::vector<std::size_t> ia(a.size());
  std::vector<std::size_t> ib(b.size());
  std::iota(ia.begin(), ia.end(), std::size_t{0});
  std::iota(ib.begin(), ib.end(), std::size_t{0});
  std::stable_sort(ia.begin(), ia.end(),
                   [&a](std::size_t x, std::size_t y) { return a[x] < a[y]; });
  std::stable_sort(ib.begin(), ib.end(),
                   [&b](std::size_t x, std::size_t y) { return b[x] < b[y]; });
  std::vector<std::size_t> unpaired;
  std::size_t y = 0;
  for (const std::size_t x : ia) {
    while (y < ib.size() && b[ib[y]] < a[x])
      ++y;
    if (y < ib.size() && b[ib[y]] == a[x])
      ++y;
    else
      unpaired.push_back(x);
  }
  std::sort(unpaired.begin(), unpaired.end());
  return unpaired;
}

}  // namespace zantrel
