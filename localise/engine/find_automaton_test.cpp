/*
 * Checks Automaton::Scan against trying every find at every offset. Random folded finds are built
 * into one automaton, which then scans several random stretches of one random string. The sorted
 * hits of each scan must equal the brute-force list. Both sides count character starts from `from`
 * with the same flag, so both must skip matches that begin inside a character.
 */
#include "localise/engine/find_automaton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zantrel::detail {
namespace {

using Hits = std::vector<std::pair<std::uint32_t, std::size_t>>;  // (id, start)

std::string Folded(std::string text) {
  for (char& c : text)
    c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return text;
}

// Every find tried at every offset, with character starts counted from `from`.
Hits BruteForce(const std::vector<std::string>& finds, std::string_view bytes, std::size_t from,
                std::size_t to, std::size_t lastStart, bool fromIsStart) {
  // A byte that IsLeadByte accepts, at a character start, makes the next offset a non-start; at a
  // non-start it ends that character.
  std::vector<bool> isStart(bytes.size() + 1, false);
  isStart[from] = fromIsStart;
  for (std::size_t x = from; x < bytes.size(); ++x)
    isStart[x + 1] = !IsLeadByte(bytes[x]) || !isStart[x];
  Hits hits;
  // A hit must start at a character start in [from, lastStart] and end by `to`, the rule Scan
  // keeps.
  for (std::size_t start = from; start < to && start <= lastStart; ++start) {
    for (std::uint32_t id = 0; id < finds.size(); ++id) {
      const std::string& find = finds[id];
      if (isStart[start] && start + find.size() <= to &&
          Folded(std::string(bytes.substr(start, find.size()))) == find)
        hits.emplace_back(id, start);
    }
  }
  // The order of Scan's reports is not compared, so both lists are sorted by (id, start).
  std::sort(hits.begin(), hits.end());
  return hits;
}

std::string RandomBytes(std::mt19937& rng, std::string_view alphabet, std::size_t length) {
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i)
    bytes += alphabet[rng() % alphabet.size()];
  return bytes;
}

// Finds that are prefixes and suffixes of one another come from a tiny alphabet; states with
// many edges from a large one. High-bit bytes make matches that do not start a character.
TEST(Automaton, FindsWhatABruteForceSearchFinds) {
  static constexpr std::string_view kAlphabets[] = {
      "aAb\xB0",
      "aAbBcdefghijklmnopqr\"\xB0\x81\xFF",
  };
  std::mt19937 rng(2024);
  for (int n = 0; n < 3000; ++n) {
    const std::string_view alphabet = kAlphabets[n % 2];
    std::set<std::string> distinct;
    for (std::size_t count = 1 + rng() % 30; count > 0; --count)
      distinct.insert(Folded(RandomBytes(rng, alphabet, 1 + rng() % 7)));
    const std::vector<std::string> finds(distinct.begin(), distinct.end());
    std::vector<Automaton::Pattern> patterns;
    for (std::uint32_t id = 0; id < finds.size(); ++id)
      patterns.push_back({id, finds[id]});
    // Shuffling checks that Build does not depend on the order it is given.
    std::shuffle(patterns.begin(), patterns.end(), rng);
    Automaton automaton;
    automaton.Build(patterns);

    // The same automaton scans several stretches, as the engine's windows do.
    const std::string bytes = RandomBytes(rng, alphabet, rng() % 120);
    for (int scan = 0; scan < 4; ++scan) {
      const std::size_t from = rng() % (bytes.size() + 1);
      const std::size_t to = from + rng() % (bytes.size() + 1 - from);
      // A third of the scans leave starts unbounded; the rest bound them inside [from, to].
      const std::size_t lastStart = rng() % 3 == 0 ? SIZE_MAX : from + rng() % (to - from + 1);
      const bool fromIsStart = rng() % 4 != 0;
      Hits hits;
      automaton.Scan(
          bytes, from, to, lastStart, fromIsStart,
          [&hits](std::uint32_t id, std::size_t start) { hits.emplace_back(id, start); });
      std::sort(hits.begin(), hits.end());
      ASSERT_EQ(hits, BruteForce(finds, bytes, from, to, lastStart, fromIsStart))
          << "case " << n << ", scan " << scan << " of [" << from << ", " << to << ") in "
          << ::testing::PrintToString(bytes);
    }
  }
}

TEST(Automaton, WithoutFindsReportsNothing) {
  Automaton automaton;
  // With no finds Build makes no states, so Scan returns at once.
  automaton.Build({});
  bool reported = false;
  automaton.Scan("abc", 0, 3, SIZE_MAX, true, [&](std::uint32_t, std::size_t) { reported = true; });
  EXPECT_FALSE(reported);
}

}  // namespace
}  // namespace zantrel::detail
