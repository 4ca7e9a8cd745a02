#include "localise/translation_engine.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "localise/engine/edited_text.h"
#include "localise/engine/find_index.h"
#include "localise/engine/fix_up.h"
#include "localise/engine/source_scan.h"
#include "localise/engine/window_plan.h"

namespace zantrel {
namespace {

using namespace detail;

// How the engine works, and why it gives the row loop's bytes.
//
// Character starts. Scanning from the first byte and stepping over two-byte characters reaches a
// position exactly when the run of high-bit bytes just before it has even length: such a run can
// only begin at a character start, and is then eaten two bytes at a time. So whether a match may
// start somewhere depends only on the bytes back to the nearest ASCII byte.
//
// Places. The current text is the source with some stretches of it replaced (regions); every
// byte has a key that never changes while the byte exists, and keys sort in text order
// (EditedText). A replacement that does not touch a byte keeps its key.
//
// Occurrences. Each find keeps keys that include every place where it occurs in the current text
// (a find occurs at a place when a character starts there and the bytes there match it under
// FoldCase): first those the scan of the source found (ScanSource), then those found later in a
// heap. A row takes the smallest key that still checks out: that is the first occurrence, which
// is what the row loop replaces. Keys that stop checking out are dropped lazily.
//
// After a replacement the region that now holds it gets new keys, and an occurrence that the
// replacement could have created or moved lies in a window (CopyWindow): starting less than a
// find's length before the region, or inside it, or (when the replacement changed the parity of
// the high-bit run that ends with it) in the run of high-bit bytes after it, up to and including
// the first ASCII byte. Everything outside the window keeps its bytes, its key and its character
// start, so its occurrences are the old ones. The window is searched again and what it holds is
// added.
//
// Finds with two double quotes are searched through the quotes of the text: the stretch from
// their first quote to their second must be a stretch from one quote of the text to the next, so
// one look-up per quote finds every candidate. All other finds go through one automaton
// (FindIndex).
//
// Long finds (kLongFind) stay out of all this: every window would have to reach as far as the
// longest find still to come. Their rows search the whole current text, first place first, as
// the row loop does.
//
// Most replacements need no window. When every find still to come is a quoted core, a new
// occurrence can only be a pair of quotes around or in the new region; for a quoted string
// replaced by a quoted string where the scan of the source saw it, the scan's notes on the quote
// after it settle whether any of those pairs is a find's core, without reading the text again.
//
// The closing fix-up runs while the result is written (WriteFixedUp).
class Engine {
 public:
  Engine(std::string_view source, const TranslationTable& table)
      : source_(source),
        table_(table),
        text_(source),
        finds_(table),
        scan_(ScanSource(source, finds_)) {
    places_.resize(finds_.size());
    for (std::size_t id = 0; id < finds_.size(); ++id)
      places_[id] = {scan_.firstPlace[id], scan_.firstPlace[id + 1]};
  }

  Translation Run(bool recordLandings) {
    std::vector<bool> rowMatched(table_.size(), false);
    std::vector<RowLanding> landings(recordLandings ? table_.size() : 0);
    for (std::size_t row = 0; row < table_.size(); ++row) {
      const std::uint32_t id = finds_.RowFind(row);
      if (id == kNone)
        continue;
      if (recordLandings)
        landings[row].occurrences = OccurrencesInSource(id);
      const std::optional<Occurrence> found = FirstPlace(id);
      if (!found)
        continue;
      rowMatched[row] = true;
      if (recordLandings) {
        const std::size_t length = finds_[id].length;
        landings[row].replaced = text_.BytesFrom(found->place, length + kLandingContext);
        landings[row].after = landings[row].replaced.substr(length);
        landings[row].replaced.resize(length);
        landings[row].before = text_.BytesBefore(found->place, kLandingContext);
      }
      const std::string_view replacement = table_[row].replacement;
      // The scan's note on the pair after the find holds while the bytes up to its quote do.
      const bool notedAfter =
          found->noted != nullptr &&
          (found->noted->quoteAfter == kNone
               ? text_.InSourceGap(found->place, found->noted->at, source_.size())
               : text_.UntouchedUpToQuote(found->place, found->noted->at,
                                          found->noted->quoteAfter));
      const auto [region, shifted] =
          text_.Replace(found->place, finds_.Folded(finds_[id]), replacement);
      if (!notedAfter || !NotedPairsRuleOut(*found->noted, replacement, row))
        FindAround(region, shifted, row);
    }
    std::vector<SourceRange> untouched;
    text_.ForEachPiece([&untouched](std::string_view bytes, bool region, std::size_t begin) {
      if (!region && !bytes.empty())
        untouched.push_back({begin, begin + bytes.size()});
    });
    return {WriteFixedUp(text_, scan_.fixUps), std::move(rowMatched), std::move(untouched),
            std::move(landings)};
  }

 private:
  // Where a find's occurrences stand: its places in the source not yet used up, and a heap of
  // places found after replacements (an index into heaps_, made when first needed).
  struct Places {
    std::uint32_t next = 0;
    std::uint32_t end = 0;
    std::uint32_t heap = kNone;
  };

  struct Occurrence {
    EditedText::Place place;
    // The scan's notes on it, when they still describe the text around it.
    const SourcePlace* noted = nullptr;
  };

  std::optional<Occurrence> FirstPlace(std::uint32_t id) {
    const Find& find = finds_[id];
    if (find.searchedWhole())
      return FirstInWholeText(find);
    Places& places = places_[id];
    std::vector<Key>* heap = places.heap == kNone ? nullptr : &heaps_[places.heap];
    for (;;) {
      const SourcePlace* fromSource =
          places.next < places.end ? &scan_.places[places.next] : nullptr;
      const Key sourceKey = fromSource != nullptr ? MakeKey(fromSource->at, 0) : kNoKey;
      const Key later = heap != nullptr && !heap->empty() ? heap->front() : kNoKey;
      const Key key = std::min(sourceKey, later);
      if (key == kNoKey)
        return std::nullopt;
      const std::optional<EditedText::Place> place = text_.Locate(key);
      // Untouched source bytes are the bytes the scan matched; with the byte before them
      // untouched and ASCII, they start a character as they did. Not reading them again saves a
      // cache miss a row: about a tenth of the run on the real mods and on 10 MB.
      if (place && key == sourceKey && fromSource->asciiBefore &&
          text_.InSourceGap(*place, fromSource->at == 0 ? 0 : fromSource->at - std::size_t{1},
                            fromSource->at + find.length))
        return Occurrence{*place, fromSource};
      if (place && text_.MatchesAt(*place, finds_.Folded(find)) && text_.IsCharStart(*place))
        return Occurrence{*place, key == sourceKey && fromSource->noted ? fromSource : nullptr};
      if (key == sourceKey) {
        ++places.next;
      } else {
        std::pop_heap(heap->begin(), heap->end(), std::greater<>{});
        heap->pop_back();
      }
    }
  }

  // Every place where the find occurs in the source, as the scan found them; a long find, which
  // the scan leaves out, is counted here.
  std::size_t OccurrencesInSource(std::uint32_t id) {
    const Find& find = finds_[id];
    if (!find.searchedWhole())
      return scan_.firstPlace[id + 1] - scan_.firstPlace[id];
    if (!longQuoted_)
      longQuoted_ = CountLongQuotedFinds();
    if (const auto counted = longQuoted_->find(id); counted != longQuoted_->end())
      return counted->second;
    const std::string_view folded = finds_.Folded(find);
    std::size_t count = 0;
    CharStarts starts(source_, true);
    for (std::size_t at = 0; at + folded.size() <= source_.size(); ++at) {
      if (FoldCase(static_cast<unsigned char>(source_[at])) ==
              static_cast<unsigned char>(folded.front()) &&
          FoldedEqual(source_.data() + at, folded.data(), folded.size()) && starts(at))
        ++count;
    }
    return count;
  }

  // The places of the long finds that are one quoted string each, counted in one pass: such a
  // find occurs only as a stretch from one quote of the source to the next. On a one-line source,
  // where the extraction pairs quotes across code, there are hundreds of them, and a search of
  // the whole source for each took seconds.
  std::unordered_map<std::uint32_t, std::size_t> CountLongQuotedFinds() const {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::unordered_map<std::size_t, std::vector<std::uint32_t>> byLength;
    for (std::uint32_t id = 0; id < finds_.size(); ++id) {
      const std::string_view folded = finds_.Folded(finds_[id]);
      if (finds_[id].searchedWhole() && folded.front() == '"' && folded.back() == '"' &&
          folded.substr(1, folded.size() - 2).find('"') == std::string_view::npos) {
        counts[id] = 0;
        byLength[folded.size()].push_back(id);
      }
    }
    if (counts.empty())
      return counts;
    CharStarts starts(source_, true);
    for (std::size_t quote = source_.find('"'); quote != std::string_view::npos;) {
      const std::size_t closing = source_.find('"', quote + 1);
      if (closing == std::string_view::npos)
        break;
      if (const auto same = byLength.find(closing - quote + 1);
          same != byLength.end() && starts(quote)) {
        for (const std::uint32_t id : same->second) {
          const std::string_view folded = finds_.Folded(finds_[id]);
          if (FoldedEqual(source_.data() + quote, folded.data(), folded.size()))
            ++counts[id];
        }
      }
      quote = closing;
    }
    return counts;
  }

  // No window looks out for a long find (kLongFind), so its row searches the text as the row loop
  // does.
  std::optional<Occurrence> FirstInWholeText(const Find& find) const {
    const std::optional<EditedText::Place> place = text_.FirstOccurrence(finds_.Folded(find));
    if (!place)
      return std::nullopt;
    return Occurrence{*place, nullptr};
  }

  void AddPlace(std::uint32_t id, Key key) {
    Places& places = places_[id];
    if (places.heap == kNone) {
      places.heap = static_cast<std::uint32_t>(heaps_.size());
      heaps_.emplace_back();
      heapCompacted_.push_back(0);
    }
    std::vector<Key>& heap = heaps_[places.heap];
    heap.push_back(key);
    std::push_heap(heap.begin(), heap.end(), std::greater<>{});
    // A window often finds occurrences that were known already; keep the copies from piling up.
    std::size_t& compacted = heapCompacted_[places.heap];
    if (heap.size() > 2 * compacted + 64) {
      std::sort(heap.begin(), heap.end());  // ascending is a heap too
      heap.erase(std::unique(heap.begin(), heap.end()), heap.end());
      compacted = heap.size();
    }
  }

  // Whether no window is needed after a quoted replacement of a quoted find whose bytes up to the
  // next quote are untouched (that quote may have been replaced by another), when every find
  // still to come is a quoted core: then a new occurrence can only be a pair of quotes around or
  // in the region. The pair before the region has the opening quote and the bytes it had with the
  // find in place, so whatever it holds is known already. The pair after it is the pair the scan
  // saw after the find, now opened by a quote of the region; the others lie within the
  // replacement. No character start moves, since the replacement ends in a quote as the find did.
  bool NotedPairsRuleOut(const SourcePlace& noted, std::string_view replacement,
                         std::size_t row) const {
    const Reach& reach = finds_.ReachFrom(row + 1);
    if (reach.automaton != 0 || reach.beforeQuote != 0 || reach.afterQuote != 0 ||
        replacement.empty() || replacement.front() != '"' || replacement.back() != '"')
      return false;
    if (noted.quoteAfter != kNone && noted.pairAfterIsCore)
      return false;
    for (std::size_t quote = 0;;) {
      const std::size_t closing = replacement.find('"', quote + 1);
      if (closing == std::string_view::npos)
        return true;
      if (finds_.IsCore(replacement.substr(quote + 1, closing - quote - 1)))
        return false;
      quote = closing;
    }
  }

  // Looks again at the neighbourhood of a new region for occurrences of the finds still to come.
  void FindAround(EditedText::RegionId region, bool shifted, std::size_t row) {
    const Reach& reach = finds_.ReachFrom(row + 1);
    if (reach.automaton == 0 && reach.quotes == 0)
      return;
    const Plan plan = CopyWindow(text_, region, reach, shifted, window_);
    // An occurrence that ends before the region has the bytes and the character start it had
    // before: it is known already.
    const auto add = [this, row](std::uint32_t id, std::size_t start) {
      const Find& find = finds_[id];
      if (find.lastRow > row && start + find.length > window_.regionBegin)
        AddPlace(id, window_.KeyAt(start));
    };
    CharStarts starts(window_.bytes, window_.firstIsStart);
    if (reach.quotes > 0)
      finds_.MatchQuotePairs(window_.bytes, plan.quoteFrom, plan.quoteTo, starts, add);
    if (reach.automaton > 0 && plan.startsEnd > 0) {
      CharStarts fromStart(window_.bytes, window_.firstIsStart);
      finds_.MatchUnquoted(window_.bytes, plan.automatonFrom, plan.automatonTo, plan.startsEnd - 1,
                           fromStart(plan.automatonFrom), add);
    }
  }

  std::string_view source_;
  const TranslationTable& table_;
  EditedText text_;
  FindIndex finds_;
  SourceScan scan_;
  std::vector<Places> places_;  // [find]
  std::vector<std::vector<Key>> heaps_;
  std::vector<std::size_t> heapCompacted_;
  Window window_;
  // The counts of the long finds that are one quoted string, once a landing needs one.
  std::optional<std::unordered_map<std::uint32_t, std::size_t>> longQuoted_;
};

}  // namespace

Translation TranslateSourceWithMatches(std::string_view source, const TranslationTable& table,
                                       bool landings) {
  return Engine(source, table).Run(landings);
}

Text TranslateSource(std::string_view source, const TranslationTable& table) {
  return TranslateSourceWithMatches(source, table).text;
}

}  // namespace zantrel
