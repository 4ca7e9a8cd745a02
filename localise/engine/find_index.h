// The finds of a translation table as the engine looks them up: each distinct find once, folded;
// which find each row uses; how far the finds still to come can reach around a replacement; the
// quoted finds by the stretch between their first two quotes; one automaton over the others; and
// the few very long ones, which are searched for in the whole text instead.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "localise/engine/find_automaton.h"
#include "localise/engine/folded_bytes.h"
#include "localise/translation_table.h"

namespace zantrel::detail {

inline constexpr std::uint32_t kNone = UINT32_MAX;

// A find longer than this is looked for in the whole text when its row comes, and the windows
// around replacements leave it out: a window must reach as far as the longest find still to come,
// so one find of megabytes (a string paired across code on a one-line source) would make every row
// before it copy and search megabytes. A whole-text search costs what a row of the row loop costs,
// and each takes more than this many bytes of the table: at most one per 2 KiB of it (255 on the
// 14 MB list of a 10 MB one-line source). Below the bound, every row's window may reach as far as
// the bound; on that list both 1 KiB and 4 KiB took longer. The strings of real mods stay under
// 1 KiB.
inline constexpr std::uint32_t kLongFind = 2048;

// Sizes and offsets within the table fit in 32 bits, like the lengths of the texts it came from.
struct Find {
  std::uint64_t hash = 0;
  std::uint32_t begin = 0;  // of its folded bytes in the arena
  std::uint32_t length = 0;
  std::uint32_t lastRow = 0;
  // For a find with two double quotes or more, unless it is searched whole: the offsets of its
  // first two.
  std::uint32_t quote = kNone;
  std::uint32_t closingQuote = 0;
  std::uint32_t sameCore = kNone;  // the next find with the same stretch between the quotes

  bool quoted() const { return quote != kNone; }
  bool searchedWhole() const { return length > kLongFind; }
  std::size_t coreLength() const { return closingQuote - quote - 1; }
};

// How far a replacement can reach into its neighbourhood, over the finds still to be used that
// are not searched whole.
struct Reach {
  std::uint32_t automaton = 0;    // longest find without two quotes
  std::uint32_t beforeQuote = 0;  // longest part of a quoted find before its first quote
  std::uint32_t afterQuote = 0;   // and after its second
  std::uint32_t quotes = 0;       // longest stretch from the first quote to the second, both in
};

// The quoted finds by the folded bytes between their first two quotes.
class CoreTable {
 public:
  // Room for up to `finds` cores, so that each can be added as soon as its find is known.
  void Reserve(std::size_t finds);

  void Add(std::uint32_t id, Find& find, const char* core);

  // A quick test that rules out nearly every stretch between two quotes that is no find's core,
  // from its length and its first and last byte.
  bool MayHold(const char* core, std::size_t length) const {
    if (length >= lengths_.size() || lengths_[length] == 0)
      return false;
    const std::size_t signature = SignatureOf(core, length);
    return (signatures_[signature / 64] >> (signature % 64) & 1) != 0;
  }

  // The first of the finds whose cores may have this hash, chained by Find::sameCore.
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

class FindIndex {
 public:
  explicit FindIndex(const TranslationTable& table);

  std::size_t size() const { return finds_.size(); }
  const Find& operator[](std::uint32_t id) const { return finds_[id]; }

  // The find of a row, or kNone when it is empty and changes nothing.
  std::uint32_t RowFind(std::size_t row) const { return rowFind_[row]; }

  std::string_view Folded(const Find& find) const {
    return std::string_view(arena_).substr(find.begin, find.length);
  }

  // Over the rows from `row` on; the row after the last reaches nowhere.
  const Reach& ReachFrom(std::size_t row) const { return reach_[row]; }

  // Whether the bytes are the core of some find.
  bool IsCore(std::string_view core) const;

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

  // Reports the occurrences of the finds without two quotes, as Automaton::Scan does.
  template <class Report>
  void MatchUnquoted(std::string_view bytes, std::size_t from, std::size_t to,
                     std::size_t lastStart, bool fromIsStart, Report&& report) {
    automaton_.Scan(bytes, from, to, lastStart, fromIsStart, report);
  }

 private:
  Text arena_;  // the folded finds, end to end
  std::vector<Find> finds_;
  std::vector<std::uint32_t> rowFind_;
  std::vector<Reach> reach_;  // [row]: over the rows from `row` on
  CoreTable cores_;
  Automaton automaton_;
};

}  // namespace zantrel::detail
