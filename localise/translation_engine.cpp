#include "localise/translation_engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "localise/engine/edited_text.h"
#include "localise/engine/find_automaton.h"
#include "localise/engine/folded_bytes.h"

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
// FoldCase). A row takes the smallest key that still checks out: that is the first occurrence,
// which is what the row loop replaces. Keys that stop checking out are dropped lazily.
//
// After a replacement the region that now holds it gets new keys, and an occurrence that the
// replacement could have created or moved lies in a window: starting less than a find's length
// before the region, or inside it, or (when the replacement changed the parity of the high-bit
// run that ends with it) in the run of high-bit bytes after it, up to and including the first
// ASCII byte. Everything outside the window keeps its bytes, its key and its character start, so
// its occurrences are the old ones. The window is searched again and what it holds is added.
//
// Finds with two double quotes are searched through the quotes of the text: the stretch from
// their first quote to their second must be a stretch from one quote of the text to the next, so
// one look-up per quote finds every candidate. All other finds go through one automaton.
//
// Most replacements need no window. When every find still to come is a quoted core, a new
// occurrence can only be a pair of quotes around or in the new region; for a quoted string
// replaced by a quoted string where the scan of the source saw it, the scan's notes on the quote
// after it settle whether any of those pairs is a find's core, without reading the text again.

constexpr std::uint32_t kNone = UINT32_MAX;

// The finds of the table.

// Sizes and offsets within the table fit in 32 bits, like the lengths of the texts it came from.
struct Find {
  std::uint64_t hash = 0;
  std::uint32_t begin = 0;  // of its folded bytes in the arena
  std::uint32_t length = 0;
  std::uint32_t lastRow = 0;
  // For a find with two double quotes or more: the offsets of its first two.
  std::uint32_t quote = kNone;
  std::uint32_t closingQuote = 0;
  std::uint32_t sameCore = kNone;  // the next find with the same stretch between the quotes
  // Its places in the source, ascending, used up from the front; and a heap of places found after
  // replacements (an index into the engine's heaps, made when first needed).
  std::uint32_t sourcePlaces = 0;
  std::uint32_t sourcePlacesEnd = 0;
  std::uint32_t heap = kNone;

  bool quoted() const { return quote != kNone; }
  std::size_t coreLength() const { return closingQuote - quote - 1; }
};

// How far a replacement can reach into its neighbourhood, over the finds still to be used.
struct Reach {
  std::uint32_t automaton = 0;    // longest find without two quotes
  std::uint32_t beforeQuote = 0;  // longest part of a quoted find before its first quote
  std::uint32_t afterQuote = 0;   // and after its second
  std::uint32_t quotes = 0;       // longest stretch from the first quote to the second, both in
};

// A place where a find occurs in the source. For a find that is nothing but a quoted core, the
// scan also notes the first quote after it and whether the pair that quote closes is a find's
// core. While the place still holds the find and the bytes from it up to that quote are
// untouched, it can be replaced without looking around it.
struct SourcePlace {
  std::uint32_t at = 0;
  std::uint32_t quoteAfter = kNone;  // the first quote after the find's closing quote, if any
  bool noted = false;                // the field above and below hold
  bool pairAfterIsCore = false;      // the bytes of (closing quote, quoteAfter) are a find's core
};

// The quoted finds by the folded bytes between their first two quotes.
class CoreTable {
 public:
  // Room for up to `finds` cores, so that each can be added as soon as its find is known.
  void Reserve(std::size_t finds) {
    std::size_t capacity = 16;
    while (capacity < 2 * finds)
      capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    signatures_.assign((std::size_t{1} << kSignatureBits) / 64, 0);
  }

  void Add(std::uint32_t id, Find& find, const char* core) {
    const std::size_t length = find.coreLength();
    if (length >= lengths_.size())
      lengths_.resize(length + 1, 0);
    lengths_[length] = 1;
    const std::size_t signature = SignatureOf(core, length);
    signatures_[signature / 64] |= std::uint64_t{1} << (signature % 64);
    const std::uint64_t hash = FoldedHash(core, length);
    Slot& slot = slots_[SlotFor(hash)];
    slot.tag = Tag(hash);
    find.sameCore = slot.head;
    slot.head = id;
  }

  // A quick test that rules out nearly every stretch between two quotes that is no find's core,
  // from its length and its first and last byte.
  bool MayHold(const char* core, std::size_t length) const {
    if (length >= lengths_.size() || lengths_[length] == 0)
      return false;
    const std::size_t signature = SignatureOf(core, length);
    return (signatures_[signature / 64] >> (signature % 64) & 1) != 0;
  }

  std::uint32_t Lookup(std::uint64_t hash) const { return slots_[SlotFor(hash)].head; }

 private:
  static constexpr unsigned kSignatureBits = 18;  // 32 KiB: close to the core of the caches

  // Finds whose cores share a tag share a chain; the bytes are compared anyway.
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t head = kNone;
  };

  static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

  // The length with the first and last byte, folded.
  static std::size_t SignatureOf(const char* core, std::size_t length) {
    const unsigned char first = length == 0 ? 0 : static_cast<unsigned char>(core[0]);
    const unsigned char last = length == 0 ? 0 : static_cast<unsigned char>(core[length - 1]);
    const std::uint64_t key =
        std::uint64_t{length} << 16 | std::uint64_t{FoldCase(first)} << 8 | FoldCase(last);
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - kSignatureBits));
  }

  // The slot that holds `hash`, or the empty one where it would go.
  std::size_t SlotFor(std::uint64_t hash) const {
    std::size_t i = hash & mask_;
    while (slots_[i].head != kNone && slots_[i].tag != Tag(hash))
      i = (i + 1) & mask_;
    return i;
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::vector<unsigned char> lengths_;     // whether some core has this length
  std::vector<std::uint64_t> signatures_;  // a bit per signature of a core
};

// The closing fix-up, done while the result is written: every ."）)] that starts a character
// becomes .).")]. The pattern cannot overlap itself, and the bytes put in end in ASCII like those
// taken out, so no character start moves. A pattern of the result lies either wholly within source
// bytes that no region touched, where the scan of the source noted it, or starts less than its
// length before a region or inside one, where it is looked for once the bytes around that region
// are written. So the result is never searched as a whole. The text must have its final capacity
// already, so that its bytes stay where they are.
class FixUp {
 public:
  static constexpr std::string_view kFind = ".\"\xA3\xA9)]";

  // `inSource`: the source offsets where the source holds the pattern, ascending.
  FixUp(Text& text, const std::vector<std::uint32_t>& inSource)
      : text_(text),
        starts_(std::string_view(text.data(), text.capacity()), true),
        inSource_(inSource) {}

  // After `length` bytes were appended: a region's, or the source's from `sourceBegin` on.
  void Appended(std::size_t length, bool region, std::size_t sourceBegin) {
    const std::size_t begin = text_.size() - length;
    if (region) {
      if (!around_)
        aroundFrom_ = begin >= kFind.size() - 1 ? begin - (kFind.size() - 1) : 0;
      around_ = true;
      aroundTo_ = text_.size();
    }
    if (around_ && text_.size() >= aroundTo_ + kFind.size() - 1) {
      Search(aroundFrom_, aroundTo_);
      around_ = false;
    }
    if (region)
      return;
    // Patterns that lie wholly in these source bytes; one that runs past them starts less than
    // its length before the next region and is searched for there.
    while (next_ < inSource_.size() && inSource_[next_] < sourceBegin)
      ++next_;
    for (; next_ < inSource_.size() && inSource_[next_] + kFind.size() <= sourceBegin + length;
         ++next_)
      FixAt(begin + (inSource_[next_] - sourceBegin));
  }

  void Finish() {
    if (around_)
      Search(aroundFrom_, aroundTo_);
  }

 private:
  // Every place in [from, to) where the pattern starts.
  void Search(std::size_t from, std::size_t to) {
    if (text_.size() < kFind.size())
      return;
    to = std::min(to, text_.size() - kFind.size() + 1);
    // The quote, the pattern's second byte, finds the candidates.
    for (std::size_t at = from; at < to; ++at) {
      const void* quote = std::memchr(text_.data() + at + 1, '"', to - at);
      if (quote == nullptr)
        return;
      at = static_cast<std::size_t>(static_cast<const char*>(quote) - text_.data()) - 1;
      FixAt(at);
    }
  }

  void FixAt(std::size_t at) {
    static constexpr std::string_view kReplacement = ".).\")]";
    if (std::memcmp(text_.data() + at, kFind.data(), kFind.size()) == 0 && starts_(at))
      std::memcpy(text_.data() + at, kReplacement.data(), kReplacement.size());
  }

  Text& text_;
  CharStarts starts_;
  const std::vector<std::uint32_t>& inSource_;
  std::size_t next_ = 0;  // into inSource_
  // Places near regions still to be searched, once the bytes after them are written.
  bool around_ = false;
  std::size_t aroundFrom_ = 0;
  std::size_t aroundTo_ = 0;
};

class Engine {
 public:
  Engine(std::string_view source, const TranslationTable& table)
      : source_(source), table_(table), text_(source) {
    IndexFinds();
    FindInSource();
  }

  Text Run() {
    for (std::size_t row = 0; row < table_.size(); ++row) {
      const std::uint32_t id = rowFind_[row];
      if (id == kNone)
        continue;
      const std::optional<Occurrence> found = FirstPlace(id);
      if (!found)
        continue;
      const std::string_view replacement = table_[row].replacement;
      // The scan's note on the pair after the find holds while the bytes up to its quote do.
      const bool notedAfter =
          found->noted != nullptr &&
          (found->noted->quoteAfter == kNone
               ? text_.InSourceGap(found->place, found->noted->at, source_.size())
               : text_.UntouchedUpToQuote(found->place, found->noted->at,
                                          found->noted->quoteAfter));
      const auto [region, shifted] = text_.Replace(found->place, Folded(finds_[id]), replacement);
      if (!notedAfter || !NotedPairsRuleOut(*found->noted, replacement, row))
        FindAround(region, shifted, row);
    }
    Text result;
    result.reserve(text_.size());
    FixUp fixUp(result, fixUpsInSource_);
    text_.ForEachPiece([&](std::string_view bytes, bool region, std::size_t sourceBegin) {
      result += bytes;
      fixUp.Appended(bytes.size(), region, sourceBegin);
    });
    fixUp.Finish();
    return result;
  }

 private:
  std::string_view Folded(const Find& find) const {
    return std::string_view(arena_).substr(find.begin, find.length);
  }

  void IndexFinds() {
    std::size_t total = 0;
    for (const TranslationRow& row : table_)
      total += row.find.size();
    arena_.reserve(total);
    std::size_t capacity = 16;
    while (capacity < 2 * table_.size())
      capacity *= 2;
    std::vector<std::uint32_t> slots(capacity, kNone);  // the distinct finds by hash
    cores_.Reserve(table_.size());
    finds_.reserve(table_.size());
    rowFind_.assign(table_.size(), kNone);
    for (std::size_t row = 0; row < table_.size(); ++row) {
      const Text& find = table_[row].find;
      if (find.empty())
        continue;  // changes nothing
      const std::size_t begin = arena_.size();
      arena_ += find;
      FoldInPlace(arena_.data() + begin, find.size());
      const std::string_view folded = std::string_view(arena_).substr(begin);
      const std::uint64_t hash = FoldedHash(folded.data(), folded.size());
      std::size_t slot = hash & (capacity - 1);
      while (slots[slot] != kNone &&
             (finds_[slots[slot]].hash != hash || Folded(finds_[slots[slot]]) != folded))
        slot = (slot + 1) & (capacity - 1);
      if (slots[slot] == kNone) {
        slots[slot] = static_cast<std::uint32_t>(finds_.size());
        Find& entry = finds_.emplace_back();
        entry.begin = static_cast<std::uint32_t>(begin);
        entry.length = static_cast<std::uint32_t>(folded.size());
        entry.hash = hash;
        const std::size_t quote = folded.find('"');
        const std::size_t closing =
            quote == std::string_view::npos ? quote : folded.find('"', quote + 1);
        if (closing != std::string_view::npos) {
          entry.quote = static_cast<std::uint32_t>(quote);
          entry.closingQuote = static_cast<std::uint32_t>(closing);
          cores_.Add(slots[slot], entry, folded.data() + quote + 1);
        }
      } else {
        arena_.resize(begin);
      }
      finds_[slots[slot]].lastRow = static_cast<std::uint32_t>(row);
      rowFind_[row] = slots[slot];
    }

    reach_.assign(table_.size() + 1, Reach{});
    for (std::size_t row = table_.size(); row-- > 0;) {
      Reach& reach = reach_[row];
      reach = reach_[row + 1];
      if (rowFind_[row] == kNone)
        continue;
      const Find& find = finds_[rowFind_[row]];
      if (find.quoted()) {
        reach.beforeQuote = std::max(reach.beforeQuote, find.quote);
        reach.afterQuote =
            std::max<std::uint32_t>(reach.afterQuote, find.length - find.closingQuote - 1);
        reach.quotes = std::max<std::uint32_t>(reach.quotes, find.closingQuote - find.quote + 1);
      } else {
        reach.automaton = std::max(reach.automaton, find.length);
      }
    }

    std::vector<Automaton::Pattern> patterns;
    for (std::size_t id = 0; id < finds_.size(); ++id) {
      if (!finds_[id].quoted())
        patterns.push_back({static_cast<std::uint32_t>(id), Folded(finds_[id])});
    }
    automaton_.Build(std::move(patterns));
  }

  // Every occurrence in the source, grouped by find. Each find's places come out in increasing
  // order, and a stable grouping keeps them so.
  void FindInSource() {
    struct Found {
      std::uint32_t id;
      SourcePlace place;
    };
    std::vector<Found> found;
    CharStarts starts(source_, true);

    // Quote pairs, left to right, each hit noting what the pair after it showed.
    ByteFinder quotes(source_, '"', 0);
    std::size_t quote = quotes.Next();
    std::size_t waiting = 0;  // hits of the previous pair, still to learn the pair after them
    if (quote != ByteFinder::kEnd)
      NoteFixUp(quote);
    while (quote != ByteFinder::kEnd) {
      const std::size_t closing = quotes.Next();
      if (closing == ByteFinder::kEnd)
        break;
      NoteFixUp(closing);
      const std::size_t firstHit = found.size();
      const bool isCore =
          MatchPair(source_, quote, closing, starts, [&](std::uint32_t id, std::size_t start) {
            SourcePlace place;
            place.at = static_cast<std::uint32_t>(start);
            const Find& find = finds_[id];
            place.noted = find.quote == 0 && find.closingQuote + 1 == find.length;
            found.push_back({id, place});
          });
      for (std::size_t i = waiting; i < firstHit; ++i) {
        found[i].place.quoteAfter = static_cast<std::uint32_t>(closing);
        found[i].place.pairAfterIsCore = isCore;
      }
      waiting = firstHit;
      quote = closing;
    }
    automaton_.Scan(source_, 0, source_.size(), SIZE_MAX, true,
                    [&found](std::uint32_t id, std::size_t start) {
                      SourcePlace place;
                      place.at = static_cast<std::uint32_t>(start);
                      found.push_back({id, place});
                    });

    // Grouped by find, each find's places stay in increasing order.
    for (const Found& f : found)
      ++finds_[f.id].sourcePlacesEnd;
    std::uint32_t at = 0;
    for (Find& find : finds_) {
      find.sourcePlaces = at;
      at += find.sourcePlacesEnd;
      find.sourcePlacesEnd = find.sourcePlaces;
    }
    sourcePlaces_.resize(found.size());
    for (const Found& f : found)
      sourcePlaces_[finds_[f.id].sourcePlacesEnd++] = f.place;
  }

  // Every pattern of the fix-up has a quote as its second byte, and the scan sees every quote.
  void NoteFixUp(std::size_t quote) {
    if (quote >= 1 && source_.size() - (quote - 1) >= FixUp::kFind.size() &&
        source_[quote - 1] == '.' &&
        std::memcmp(source_.data() + quote - 1, FixUp::kFind.data(), FixUp::kFind.size()) == 0)
      fixUpsInSource_.push_back(static_cast<std::uint32_t>(quote - 1));
  }

  // Reports the quoted finds whose first two quotes are the quote at `quote` and the next one, at
  // `closing`; gives whether the bytes between them are the core of some find at all.
  template <class Report>
  bool MatchPair(std::string_view bytes, std::size_t quote, std::size_t closing, CharStarts& starts,
                 Report&& report) const {
    const char* const base = bytes.data();
    const std::size_t length = closing - quote - 1;
    if (!cores_.MayHold(base + quote + 1, length))
      return false;
    const std::uint64_t hash = FoldedHash(base + quote + 1, length);
    bool someCore = false;
    for (std::uint32_t id = cores_.Lookup(hash); id != kNone; id = finds_[id].sameCore) {
      const Find& find = finds_[id];
      const char* folded = arena_.data() + find.begin;
      if (find.coreLength() != length ||
          !FoldedEqual(base + quote + 1, folded + find.quote + 1, length))
        continue;
      someCore = true;
      const std::size_t before = find.quote;
      const std::size_t after = find.length - find.closingQuote - 1;
      if (quote < before || bytes.size() - closing - 1 < after ||
          !FoldedEqual(base + quote - before, folded, before) ||
          !FoldedEqual(base + closing + 1, folded + find.closingQuote + 1, after))
        continue;
      if (starts(quote - before))
        report(id, quote - before);
    }
    return someCore;
  }

  // Whether the bytes are the core of some find.
  bool IsCore(std::string_view core) const {
    if (!cores_.MayHold(core.data(), core.size()))
      return false;
    for (std::uint32_t id = cores_.Lookup(FoldedHash(core.data(), core.size())); id != kNone;
         id = finds_[id].sameCore) {
      const Find& find = finds_[id];
      if (find.coreLength() == core.size() &&
          FoldedEqual(core.data(), arena_.data() + find.begin + find.quote + 1, core.size()))
        return true;
    }
    return false;
  }

  // Reports the occurrences of quoted finds whose first quote is a quote of `bytes` in
  // [from, to]. The bytes must reach far enough on both sides for the finds to be compared.
  template <class Report>
  void MatchQuotePairs(std::string_view bytes, std::size_t from, std::size_t to, CharStarts& starts,
                       Report&& report) const {
    if (from >= bytes.size())
      return;
    ByteFinder quotes(bytes, '"', from);
    std::size_t quote = quotes.Next();
    while (quote != ByteFinder::kEnd && quote <= to) {
      const std::size_t closing = quotes.Next();
      if (closing == ByteFinder::kEnd)
        return;
      MatchPair(bytes, quote, closing, starts, report);
      quote = closing;
    }
  }

  struct Occurrence {
    EditedText::Place place;
    // The scan's notes on it, when they still describe the text around it.
    const SourcePlace* noted = nullptr;
  };

  std::optional<Occurrence> FirstPlace(std::uint32_t id) {
    Find& find = finds_[id];
    std::vector<Key>* heap = find.heap == kNone ? nullptr : &heaps_[find.heap];
    for (;;) {
      const SourcePlace* fromSource =
          find.sourcePlaces < find.sourcePlacesEnd ? &sourcePlaces_[find.sourcePlaces] : nullptr;
      const Key sourceKey = fromSource != nullptr ? MakeKey(fromSource->at, 0) : kNoKey;
      const Key later = heap != nullptr && !heap->empty() ? heap->front() : kNoKey;
      const Key key = std::min(sourceKey, later);
      if (key == kNoKey)
        return std::nullopt;
      const std::optional<EditedText::Place> place = text_.Locate(key);
      if (place && text_.MatchesAt(*place, Folded(find)) && text_.IsCharStart(*place))
        return Occurrence{*place, key == sourceKey && fromSource->noted ? fromSource : nullptr};
      if (key == sourceKey) {
        ++find.sourcePlaces;
      } else {
        std::pop_heap(heap->begin(), heap->end(), std::greater<>{});
        heap->pop_back();
      }
    }
  }

  void AddPlace(std::uint32_t id, Key key) {
    Find& find = finds_[id];
    if (find.heap == kNone) {
      find.heap = static_cast<std::uint32_t>(heaps_.size());
      heaps_.emplace_back();
      heapCompacted_.push_back(0);
    }
    std::vector<Key>& heap = heaps_[find.heap];
    heap.push_back(key);
    std::push_heap(heap.begin(), heap.end(), std::greater<>{});
    // A window often finds occurrences that were known already; keep the copies from piling up.
    std::size_t& compacted = heapCompacted_[find.heap];
    if (heap.size() > 2 * compacted + 64) {
      std::sort(heap.begin(), heap.end());  // ascending is a heap too
      heap.erase(std::unique(heap.begin(), heap.end()), heap.end());
      compacted = heap.size();
    }
  }

  // What the window around a new region must cover, in its offsets.
  struct Plan {
    std::size_t startsEnd = 0;  // occurrences starting before this can be new
    std::size_t quoteFrom = 0, quoteTo = 0;
    std::size_t automatonFrom = 0, automatonTo = 0;
    bool moreBack = false, moreForward = false;
  };

  Plan PlanWindow(const Reach& reach, bool shifted) const {
    const Window& w = window_;
    const auto size = static_cast<std::int64_t>(w.bytes.size());
    const auto regionBegin = static_cast<std::int64_t>(w.regionBegin);
    Plan plan;
    std::int64_t startsEnd = static_cast<std::int64_t>(w.regionEnd);
    if (shifted) {
      // The flipped starts run to the first ASCII byte after the region, that one included.
      const auto ascii = std::find_if(w.bytes.begin() + startsEnd, w.bytes.end(),
                                      [](char c) { return !IsLeadByte(c); });
      if (ascii != w.bytes.end())
        startsEnd = ascii - w.bytes.begin() + 1;
      else if (w.reachesEnd)
        startsEnd = size;
      else
        plan.moreForward = true;
    }
    plan.startsEnd = static_cast<std::size_t>(startsEnd);

    if (reach.automaton > 0) {
      const auto longest = static_cast<std::int64_t>(reach.automaton);
      const std::int64_t from = regionBegin - (longest - 1);
      const std::int64_t to = startsEnd + longest - 1;
      plan.moreBack |= from < 0 && !w.reachesStart;
      plan.moreForward |= to > size && !w.reachesEnd;
      plan.automatonFrom = static_cast<std::size_t>(std::max<std::int64_t>(from, 0));
      plan.automatonTo = static_cast<std::size_t>(std::min(to, size));
    }

    if (reach.quotes > 0) {
      const auto before = static_cast<std::int64_t>(reach.beforeQuote);
      const auto after = static_cast<std::int64_t>(reach.afterQuote);
      const auto quotes = static_cast<std::int64_t>(reach.quotes);
      // A quote pair matters when its closing quote is at or after `limit`: that is every quote
      // from `limit` on, and the last one before it if it is near enough to pair with a later one.
      const std::int64_t limit = regionBegin - after;
      const std::int64_t nearest = limit - (quotes - 1);
      std::int64_t from = -1;
      const std::int64_t lo = std::max<std::int64_t>(nearest, 0);
      const std::int64_t hi = std::min(limit, size);
      if (lo < hi) {
        if (const void* q = memrchr(w.bytes.data() + lo, '"', static_cast<std::size_t>(hi - lo)))
          from = static_cast<const char*>(q) - w.bytes.data();
      }
      if (from < 0) {
        plan.moreBack |= nearest < 0 && !w.reachesStart;
        from = std::max<std::int64_t>(limit, 0);
      }
      plan.moreBack |= from - before < 0 && !w.reachesStart;
      const std::int64_t to = startsEnd - 1 + before;
      // Every pair that opens up to `to` closes at or before the first quote after `to`, and its
      // find may run `after` bytes past that. A pair that closes `quotes` bytes or more past `to`
      // is too long for any find, so without a quote before that the window must show as much.
      const std::int64_t search = std::max<std::int64_t>(to + 1, 0);
      const std::int64_t searchEnd = std::min(to + quotes, size);
      const void* closing = search < searchEnd
                                ? std::memchr(w.bytes.data() + search, '"',
                                              static_cast<std::size_t>(searchEnd - search))
                                : nullptr;
      const std::int64_t needed =
          closing != nullptr ? static_cast<const char*>(closing) - w.bytes.data() + after + 1
                             : std::max(to + quotes, to + after + 1);
      plan.moreForward |= needed > size && !w.reachesEnd;
      plan.quoteFrom = static_cast<std::size_t>(from);
      plan.quoteTo = to < 0 ? 0 : static_cast<std::size_t>(to);
      if (to < from)
        plan.quoteFrom = SIZE_MAX;  // nothing to look at
    }
    return plan;
  }

  // The distance back from the region's start to the nearest quote that lies more than `skip` and
  // at most `skip + span` bytes before it; 0 when there is none.
  std::size_t QuoteBefore(EditedText::RegionId region, std::size_t skip, std::size_t span) const {
    std::size_t walked = 0;  // distance covered by the pieces seen so far
    std::size_t found = 0;
    text_.ForEachBefore(region, [&](std::string_view bytes) {
      // The byte at index k lies walked + bytes.size() - k back.
      const std::size_t nearest = skip >= walked ? skip - walked : 0;
      const std::size_t farthest = skip + span - walked;
      if (nearest < bytes.size()) {
        const std::size_t lo = bytes.size() - std::min(farthest, bytes.size());
        const std::size_t hi = bytes.size() - nearest;
        if (const void* q = memrchr(bytes.data() + lo, '"', hi - lo)) {
          found = walked + bytes.size() -
                  static_cast<std::size_t>(static_cast<const char*>(q) - bytes.data());
          return false;
        }
      }
      walked += bytes.size();
      return walked < skip + span;
    });
    return found;
  }

  // The distance from the region's end to the first byte after it, at distance `skip` or more and
  // less than `skip + span`, that `wanted` accepts; SIZE_MAX when there is none.
  template <class Wanted>
  std::size_t FirstAfter(EditedText::RegionId region, std::size_t skip, std::size_t span,
                         Wanted&& wanted) const {
    std::size_t walked = 0;
    std::size_t found = SIZE_MAX;
    text_.ForEachAfter(region, [&](std::string_view bytes) {
      const std::size_t from = skip > walked ? skip - walked : 0;
      const std::size_t to = std::min(bytes.size(), skip + span - walked);
      for (std::size_t k = from; k < to; ++k) {
        if (wanted(bytes[k])) {
          found = walked + k;
          return false;
        }
      }
      walked += bytes.size();
      return walked < skip + span;
    });
    return found;
  }

  // The distance from the region's end to the first quote after it at a distance of `skip` or
  // more and less than `skip + span`; SIZE_MAX when there is none.
  std::size_t QuoteAfter(EditedText::RegionId region, std::size_t skip, std::size_t span) const {
    std::size_t walked = 0;
    std::size_t found = SIZE_MAX;
    text_.ForEachAfter(region, [&](std::string_view bytes) {
      const std::size_t from = skip > walked ? skip - walked : 0;
      const std::size_t to = std::min(bytes.size(), skip + span - walked);
      if (from < to) {
        if (const void* q = std::memchr(bytes.data() + from, '"', to - from)) {
          found = walked + static_cast<std::size_t>(static_cast<const char*>(q) - bytes.data());
          return false;
        }
      }
      walked += bytes.size();
      return walked < skip + span;
    });
    return found;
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
    const Reach& reach = reach_[row + 1];
    if (reach.automaton != 0 || reach.beforeQuote != 0 || reach.afterQuote != 0 ||
        replacement.empty() || replacement.front() != '"' || replacement.back() != '"')
      return false;
    if (noted.quoteAfter != kNone && noted.pairAfterIsCore)
      return false;
    for (std::size_t quote = 0;;) {
      const std::size_t closing = replacement.find('"', quote + 1);
      if (closing == std::string_view::npos)
        return true;
      if (IsCore(replacement.substr(quote + 1, closing - quote - 1)))
        return false;
      quote = closing;
    }
  }

  // How many bytes before and after a new region its window needs, as far as the bytes around it
  // show; PlanWindow checks this on the copy.
  std::pair<std::size_t, std::size_t> WindowExtent(EditedText::RegionId region, const Reach& reach,
                                                   bool shifted) const {
    std::size_t back = 0;
    std::size_t forward = 0;
    std::size_t flipped = 0;  // starts after the region that can be new
    if (shifted) {
      const std::size_t ascii =
          FirstAfter(region, 0, SIZE_MAX / 2, [](char c) { return !IsLeadByte(c); });
      flipped = ascii == SIZE_MAX ? SIZE_MAX / 4 : ascii + 1;
      forward = flipped;
    }
    if (reach.automaton > 0) {
      back = reach.automaton - 1;
      forward = std::max<std::size_t>(forward, flipped + reach.automaton - 1);
    }
    if (reach.quotes > 0) {
      // With no quote near enough, the whole stretch searched belongs to the window, so that the
      // copy shows there is none.
      const std::size_t quote = QuoteBefore(region, reach.afterQuote, reach.quotes - 1);
      back = std::max<std::size_t>(
          back, quote != 0 ? quote + reach.beforeQuote
                           : reach.afterQuote + std::max(reach.quotes - 1, reach.beforeQuote));
      // The last pair to look at opens at most `before` bytes past the last new start; it closes
      // at the first quote after that.
      const std::size_t last = flipped + reach.beforeQuote;  // distance past the region's end
      const std::size_t closing = QuoteAfter(region, last, reach.quotes);
      forward = std::max<std::size_t>(
          forward, closing != SIZE_MAX
                       ? closing + reach.afterQuote + 1
                       : last + std::max<std::size_t>(reach.quotes, reach.afterQuote + 1));
    }
    return {back, forward};
  }

  // Looks again at the neighbourhood of a new region for occurrences of the finds still to come.
  void FindAround(EditedText::RegionId region, bool shifted, std::size_t row) {
    const Reach& reach = reach_[row + 1];
    if (reach.automaton == 0 && reach.quotes == 0)
      return;
    auto [back, forward] = WindowExtent(region, reach, shifted);
    back = std::max<std::size_t>(back, 1);
    forward = std::max<std::size_t>(forward, 1);
    Plan plan;
    for (;;) {
      text_.Copy(region, back, forward, window_);
      plan = PlanWindow(reach, shifted);
      if (!plan.moreBack && !plan.moreForward)
        break;
      if (plan.moreBack)
        back *= 2;
      if (plan.moreForward)
        forward *= 2;
    }

    const auto add = [this, row](std::uint32_t id, std::size_t start) {
      if (finds_[id].lastRow > row)
        AddPlace(id, window_.KeyAt(start));
    };
    CharStarts starts(window_.bytes, window_.firstIsStart);
    if (reach.quotes > 0)
      MatchQuotePairs(window_.bytes, plan.quoteFrom, plan.quoteTo, starts, add);
    if (reach.automaton > 0 && plan.startsEnd > 0) {
      CharStarts fromStart(window_.bytes, window_.firstIsStart);
      automaton_.Scan(window_.bytes, plan.automatonFrom, plan.automatonTo, plan.startsEnd - 1,
                      fromStart(plan.automatonFrom), add);
    }
  }

  std::string_view source_;
  const TranslationTable& table_;
  EditedText text_;
  Text arena_;  // the folded finds, end to end
  std::vector<Find> finds_;
  std::vector<std::uint32_t> rowFind_;
  std::vector<Reach> reach_;  // [row]: over the rows from `row` on
  CoreTable cores_;
  Automaton automaton_;
  std::vector<SourcePlace> sourcePlaces_;      // grouped by find
  std::vector<std::uint32_t> fixUpsInSource_;  // where the source holds the fix-up's pattern
  std::vector<std::vector<Key>> heaps_;
  std::vector<std::size_t> heapCompacted_;
  Window window_;
};

}  // namespace

Text TranslateSource(std::string_view source, const TranslationTable& table) {
  return Engine(source, table).Run();
}

}  // namespace zantrel
