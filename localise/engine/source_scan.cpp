#include "localise/engine/source_scan.h"

#include <cstring>

#include "localise/engine/fix_up.h"
#include "localise/engine/folded_bytes.h"

namespace zantrel::detail {

SourceScan ScanSource(std::string_view source, FindIndex& finds) {
  SourceScan scan;
  struct Found {
    std::uint32_t id;
    SourcePlace place;
  };
  std::vector<Found> found;
  CharStarts starts(source, true);

  // Every pattern of the fix-up has a quote as its second byte, and the scan sees every quote.
  const auto noteFixUp = [&](std::size_t quote) {
    if (quote >= 1 && source.size() - (quote - 1) >= kFixUpPattern.size() &&
        source[quote - 1] == '.' &&
        std::memcmp(source.data() + quote - 1, kFixUpPattern.data(), kFixUpPattern.size()) == 0)
      scan.fixUps.push_back(static_cast<std::uint32_t>(quote - 1));
  };

  // Quote pairs, left to right, each hit noting what the pair after it showed.
  ByteFinder quotes(source, '"', 0);
  std::size_t quote = quotes.Next();
  std::size_t waiting = 0;  // hits of the previous pair, still to learn the pair after them
  if (quote != ByteFinder::kEnd)
    noteFixUp(quote);
  while (quote != ByteFinder::kEnd) {
    const std::size_t closing = quotes.Next();
    if (closing == ByteFinder::kEnd)
      break;
    noteFixUp(closing);
    const std::size_t firstHit = found.size();
    const bool isCore =
        finds.MatchPair(source, quote, closing, starts, [&](std::uint32_t id, std::size_t start) {
          SourcePlace place;
          place.at = static_cast<std::uint32_t>(start);
          const Find& find = finds[id];
          place.noted = find.quote == 0 && find.closingQuote + 1 == find.length;
          place.asciiBefore = place.noted && (start == 0 || !IsLeadByte(source[start - 1]));
          found.push_back({id, place});
        });
    for (std::size_t i = waiting; i < firstHit; ++i) {
      found[i].place.quoteAfter = static_cast<std::uint32_t>(closing);
      found[i].place.pairAfterIsCore = isCore;
    }
    waiting = firstHit;
    quote = closing;
  }
  finds.MatchUnquoted(source, 0, source.size(), SIZE_MAX, true,
                      [&found](std::uint32_t id, std::size_t start) {
                        SourcePlace place;
                        place.at = static_cast<std::uint32_t>(start);
                        found.push_back({id, place});
                      });

  // Grouped by find, each find's places stay in increasing order.
  scan.firstPlace.assign(finds.size() + 1, 0);
  for (const Found& f : found)
    ++scan.firstPlace[f.id + 1];
  for (std::size_t id = 0; id < finds.size(); ++id)
    scan.firstPlace[id + 1] += scan.firstPlace[id];
  std::vector<std::uint32_t> next(scan.firstPlace.begin(), scan.firstPlace.end() - 1);
  scan.places.resize(found.size());
  for (const Found& f : found)
    scan.places[next[f.id]++] = f.place;
  return scan;
}

}  // namespace zantrel::detail
