// One automaton over many folded finds, reporting every occurrence that starts at a character
// start.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace zantrel::detail {

inline constexpr std::uint32_t kNoFind = UINT32_MAX;

// A multi-pattern automaton over folded finds, built breadth first so that each state's edges lie
// together, sorted by byte.
class Automaton {
 public:
  struct Pattern {
    std::uint32_t id;
    std::string_view bytes;
  };

  // The patterns are folded, distinct and not empty.
  void Build(std::vector<Pattern> patterns) {
    if (patterns.empty())
      return;
    std::sort(patterns.begin(), patterns.end(),
              [](const Pattern& a, const Pattern& b) { return a.bytes < b.bytes; });
    struct Work {
      std::size_t lo, hi, depth;
    };
    nodes_.assign(1, Node{});
    std::vector<Work> work{{0, patterns.size(), 0}};
    std::vector<std::uint32_t> parent{0};
    std::vector<unsigned char> via{0};
    for (std::size_t node = 0; node < work.size(); ++node) {
      auto [lo, hi, depth] = work[node];
      if (lo < hi && patterns[lo].bytes.size() == depth) {
        nodes_[node].output = patterns[lo].id;
        nodes_[node].outputLength = static_cast<std::uint32_t>(depth);
        longest_ = std::max(longest_, depth);
        ++lo;
      }
      nodes_[node].firstEdge = static_cast<std::uint32_t>(edges_.size());
      while (lo < hi) {
        const auto byte = static_cast<unsigned char>(patterns[lo].bytes[depth]);
        std::size_t end = lo;
        while (end < hi && static_cast<unsigned char>(patterns[end].bytes[depth]) == byte)
          ++end;
        const auto child = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(Node{});
        parent.push_back(static_cast<std::uint32_t>(node));
        via.push_back(byte);
        edges_.push_back(Edge{byte, child});
        work.push_back({lo, end, depth + 1});
        lo = end;
      }
      nodes_[node].edgeCount = static_cast<std::uint32_t>(edges_.size()) - nodes_[node].firstEdge;
    }
    for (std::uint32_t e = 0; e < nodes_[0].edgeCount; ++e)
      rootNext_[edges_[e].byte] = edges_[e].node;
    // Breadth-first order: every shorter state's failure link is known when a state needs it.
    for (std::size_t node = 1; node < nodes_.size(); ++node) {
      const std::uint32_t fail = parent[node] == 0 ? 0 : Step(nodes_[parent[node]].fail, via[node]);
      nodes_[node].fail = fail;
      nodes_[node].outputLink = nodes_[fail].output != kNoFind ? fail : nodes_[fail].outputLink;
    }
  }

  // Reports (id, start) for every match that starts in [from, lastStart] at a character start and
  // ends before `to`.
  template <class Report>
  void Scan(std::string_view bytes, std::size_t from, std::size_t to, std::size_t lastStart,
            bool fromIsStart, Report&& report) {
    if (nodes_.empty())
      return;
    std::size_t ringSize = 1;
    while (ringSize < longest_)
      ringSize *= 2;
    ring_.assign(ringSize, 0);
    const std::size_t mask = ringSize - 1;
    std::uint32_t state = 0;
    bool isStart = fromIsStart;
    for (std::size_t x = from; x < to; ++x) {
      ring_[x & mask] = isStart;
      const auto byte = static_cast<unsigned char>(bytes[x]);
      isStart = byte < 0x80 || !isStart;
      state = Step(state, FoldCase(byte));
      std::uint32_t node = nodes_[state].output != kNoFind ? state : nodes_[state].outputLink;
      for (; node != 0; node = nodes_[node].outputLink) {
        const std::size_t start = x + 1 - nodes_[node].outputLength;
        if (start >= from && start <= lastStart && ring_[start & mask])
          report(nodes_[node].output, start);
      }
    }
  }

 private:
  struct Node {
    std::uint32_t firstEdge = 0;
    std::uint32_t edgeCount = 0;
    std::uint32_t fail = 0;
    std::uint32_t output = kNoFind;  // the find that ends here
    std::uint32_t outputLength = 0;
    std::uint32_t outputLink = 0;  // the next state on the failure chain with an output
  };
  struct Edge {
    unsigned char byte;
    std::uint32_t node;
  };

  std::uint32_t Child(std::uint32_t node, unsigned char byte) const {
    const Edge* first = edges_.data() + nodes_[node].firstEdge;
    const Edge* last = first + nodes_[node].edgeCount;
    if (last - first > 8)
      first = std::lower_bound(first, last, byte,
                               [](const Edge& e, unsigned char b) { return e.byte < b; });
    for (; first != last && first->byte <= byte; ++first) {
      if (first->byte == byte)
        return first->node;
    }
    return 0;
  }

  std::uint32_t Step(std::uint32_t node, unsigned char byte) const {
    for (; node != 0; node = nodes_[node].fail) {
      if (const std::uint32_t child = Child(node, byte))
        return child;
    }
    return rootNext_[byte];
  }

  std::vector<Node> nodes_;
  std::vector<Edge> edges_;
  std::array<std::uint32_t, 256> rootNext_{};
  std::size_t longest_ = 0;
  std::vector<unsigned char> ring_;  // whether a character starts, for the last positions
};

}  // namespace zantrel::detail
