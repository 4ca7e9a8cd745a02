/*
 * Turns a translation table's finds into lookup structures. Each non-empty find is folded into one
 * arena, and rows whose finds fold alike share one Find. A find with two quotes becomes a quoted
 * find, indexed by the bytes between them in a CoreTable. Every other find, unless searched whole,
 * goes into one Automaton. Reach gives, for each row, the widest stretch that any find from that
 * row to the end can need.
 */
#include "localise/engine/find_index.h"

#include <algorithm>
#include <utility>

namespace zantrel::detail {

void CoreTable::Reserve(std::size_t finds) {
  // Slots are a power of two, at least twice the finds and at least 16: for 20 finds, 64.
  std::size_t capacity = 16;
  while (capacity < 2 * finds)
    capacity *= 2;
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;
  signatures_.assign((std::size_t{1} << kSignatureBits) / 64, 0);
}

void CoreTable::Add(std::uint32_t id, Find& find, const char* core) {
  const std::size_t length = find.coreLength();
  if (length >= lengths_.size())
    lengths_.resize(length + 1, 0);
  lengths_[length] = 1;
  // Each core sets one signature bit and marks its length as present.
  const std::size_t signature = SignatureOf(core, length);
  signatures_[signature / 64] |= std::uint64_t{1} << (signature % 64);
  const std::uint64_t hash = FoldedHash(core, length);
  Slot& slot = slots_[SlotFor(hash)];
  slot.tag = Tag(hash);
  // The slot heads a list of finds through sameCore. A new find goes in front.
  find.sameCore = slot.head;
  slot.head = id;
}

FindIndex::FindIndex(const TranslationTable& table) {
  std::size_t total = 0;
  for (const TranslationRow& row : table)
    total += row.find.size();
  // The arena never needs more than the sum of all find lengths.
  arena_.reserve(total);
  std::size_t capacity = 16;
  while (capacity < 2 * table.size())
    capacity *= 2;
  // Linear probing over at least twice as many slots as rows always reaches an empty slot.
  std::vector<std::uint32_t> slots(capacity, kNone);  // the distinct finds by hash
  cores_.Reserve(table.size());
  finds_.reserve(table.size());
  rowFind_.assign(table.size(), kNone);
  for (std::size_t row = 0; row < table.size(); ++row) {
    const Text& find = table[row].find;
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
      // For folded `x"ab"y`, quote is 1, closingQuote is 4 and the core starts at `a`. A find with
      // only one quote is left unquoted.
      const std::size_t quote = folded.find('"');
      const std::size_t closing =
          quote == std::string_view::npos ? quote : folded.find('"', quote + 1);
      if (closing != std::string_view::npos && !entry.searchedWhole()) {
        entry.quote = static_cast<std::uint32_t>(quote);
        entry.closingQuote = static_cast<std::uint32_t>(closing);
        cores_.Add(slots[slot], entry, folded.data() + quote + 1);
      }
    } else {
      // A repeated find drops its fresh copy and reuses the earlier one.
      arena_.resize(begin);
    }
    // Across duplicates, lastRow ends as the highest row that uses the find.
    finds_[slots[slot]].lastRow = static_cast<std::uint32_t>(row);
    rowFind_[row] = slots[slot];
  }

  reach_.assign(table.size() + 1, Reach{});
  // Rows are walked backward, so reach_[row] covers all rows from row on. reach_[size] stays zero.
  for (std::size_t row = table.size(); row-- > 0;) {
    Reach& reach = reach_[row];
    reach = reach_[row + 1];
    if (rowFind_[row] == kNone)
      continue;
    const Find& find = finds_[rowFind_[row]];
    if (find.searchedWhole())
      continue;
    if (find.quoted()) {
      reach.beforeQuote = std::max(reach.beforeQuote, find.quote);
      // For `x"ab"y` (length 6): afterQuote 6 - 4 - 1 = 1, quotes 4 - 1 + 1 = 4.
      reach.afterQuote =
          std::max<std::uint32_t>(reach.afterQuote, find.length - find.closingQuote - 1);
      reach.quotes = std::max<std::uint32_t>(reach.quotes, find.closingQuote - find.quote + 1);
    } else {
      reach.automaton = std::max(reach.automaton, find.length);
    }
  }

  std::vector<Automaton::Pattern> patterns;
  for (std::size_t id = 0; id < finds_.size(); ++id) {
    if (!finds_[id].quoted() && !finds_[id].searchedWhole())
      patterns.push_back({static_cast<std::uint32_t>(id), Folded(finds_[id])});
  }
  automaton_.Build(std::move(patterns));
}

bool FindIndex::IsCore(std::string_view core) const {
  if (!cores_.MayHold(core.data(), core.size()))
    return false;
  // Lookup can lead to finds with other cores, so each is checked by length and folded bytes.
  for (std::uint32_t id = cores_.Lookup(FoldedHash(core.data(), core.size())); id != kNone;
       id = finds_[id].sameCore) {
    const Find& find = finds_[id];
    if (find.coreLength() == core.size() &&
        FoldedEqual(core.data(), arena_.data() + find.begin + find.quote + 1, core.size()))
      return true;
  }
  return false;
}

}  // namespace zantrel::detail
