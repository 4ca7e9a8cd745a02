/*
 * Holds a source text under a series of replacements without rebuilding it. Each replacement
 * becomes a region that stands for a span [start, end) of the source and keeps its new bytes in
 * contents_. Regions form a doubly linked list by index between two empty sentinel regions, so the
 * edited text alternates between a source gap (from the previous region's end to this region's
 * start) and a region's content; a Piece names one of the two, and Next and Prev walk them in
 * order. Keys give every byte a position: gap bytes by source position, content bytes by the
 * region's start plus an offset. firstInBlock_ and occupied_ record the first region starting in
 * each source block, and Replace keeps them current.
 */
#include "localise/engine/edited_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "localise/engine/folded_bytes.h"

namespace zantrel::detail {

// upper_bound finds the first part starting after offset, and the one before it holds offset; this
// needs a part at or before offset. Inside region content each byte bumps the key by 1; in a gap
// each byte is a source position further on, in steps of 1 << 32.
Key Window::KeyAt(std::size_t offset) const {
  auto part = std::upper_bound(parts.begin(), parts.end(), offset,
                               [](std::size_t o, const Part& p) { return o < p.at; });
  --part;
  const Key step = part->inRegion ? 1 : Key{1} << 32;
  return part->key + (offset - part->at) * step;
}

// Sizes the index with one entry per 2^kBlockBits source bytes plus one, and one occupied bit per
// entry.
EditedText::EditedText(std::string_view source)
    : source_(source),
      size_(source.size()),
      firstInBlock_((source.size() >> kBlockBits) + 1, kNoRegion),
      occupied_(firstInBlock_.size() / 64 + 1, 0) {
  // Two empty regions stand before and after the text, so every gap lies between two regions.
  regions_.push_back(Region{0, 0, 0, 0, kHead, kTail});
  regions_.push_back(Region{source.size(), source.size(), 0, 0, kHead, kTail});
}

// True only for a place in a gap whose source bytes cover everything from `from` up to the quote.
// A quote at the gap's very end lies at the next region's start, so the byte there is that
// region's first content byte, and it must be '"'.
bool EditedText::UntouchedUpToQuote(Place place, std::size_t from, std::size_t quote) const {
  if (place.piece.content)
    return false;
  const Region& after = regions_[place.piece.region];
  if (regions_[after.prev].end > from || quote > after.start)
    return false;
  return quote < after.start || (after.length > 0 && contents_[after.begin] == '"');
}

// Holds only when [from, to] fits in the source gap before place's region, so those bytes are
// unedited source.
bool EditedText::InSourceGap(Place place, std::size_t from, std::size_t to) const {
  if (place.piece.content)
    return false;
  const Region& after = regions_[place.piece.region];
  return regions_[after.prev].end <= from && to <= after.start;
}

// folded must not be empty. The search starts at the gap before the first region, tries every
// place where the folded first byte occurs, and checks the whole match across pieces. A place that
// does not start a character is skipped, so the first hit in text order is returned.
std::optional<EditedText::Place> EditedText::FirstOccurrence(std::string_view folded) const {
  // Read where it lies, piece by piece: a copy of the text would cost more than the search.
  Piece piece{regions_[kHead].next, false};
  do {
    ByteFinder firstBytes = ByteFinder::Folding(Bytes(piece), folded.front(), 0);
    for (std::size_t at = firstBytes.Next(); at != ByteFinder::kEnd; at = firstBytes.Next()) {
      const Place place{piece, at};
      if (MatchesAt(place, folded) && IsCharStart(place))
        return place;
    }
  } while (Next(piece));
  return std::nullopt;
}

std::pair<EditedText::RegionId, bool> EditedText::Replace(Place place, std::string_view matched,
                                                          std::string_view replacement) {
  // The new region reaches from the start of the first region the match touches (or its first
  // byte) to the end of the last one (or its last byte), and takes their untouched bytes along.
  const RegionId first = place.piece.region;
  // start is in source positions: a match that begins in content takes the whole region from its
  // start and keeps its first `before` bytes; a match in a gap starts at the byte it matched.
  std::size_t start;
  std::size_t before = 0;
  if (place.piece.content) {
    start = regions_[first].start;
    before = place.offset;
  } else {
    start = regions_[regions_[first].prev].end + place.offset;
  }
  Piece piece = place.piece;
  std::size_t end = place.offset;  // into `piece`, just past the last matched byte
  // Consumes matched.size() bytes piece by piece. For example, a 5-byte match with 3 bytes left in
  // its piece moves to the next piece with end = 2; the match must lie wholly inside the text.
  for (std::size_t left = matched.size();;) {
    const std::size_t available = Bytes(piece).size() - end;
    if (left <= available) {
      end += left;
      break;
    }
    left -= available;
    Next(piece);
    end = 0;
  }
  std::size_t stop;
  std::size_t afterOffset = 0;  // into the last region's bytes, when the match ends in one
  std::size_t afterLength = 0;
  // A match ending in content stretches the new region to that region's end and keeps its
  // remaining bytes; one ending in a gap stops at that source position.
  if (piece.content) {
    const Region& last = regions_[piece.region];
    stop = last.end;
    afterOffset = end;
    afterLength = last.length - end;
  } else {
    stop = regions_[regions_[piece.region].prev].end + end;
  }
  // These views point into contents_ and are used only before Store below.
  const std::string_view kept[] = {
      Bytes(Piece{first, true}).substr(0, before),
      Bytes(Piece{piece.region, true}).substr(afterOffset, afterLength)};

  // The high-bit bytes of `matched` lie where those of the text did: folding touches only A-Z.
  const TailRun oldTail = HighTail(std::array{kept[0], matched, kept[1]});
  const TailRun newTail = HighTail(std::array{kept[0], replacement, kept[1]});

  // For example, 2 kept bytes before, a 4-byte replacement and 3 kept bytes after give a 9-byte
  // region.
  const std::size_t length = before + replacement.size() + afterLength;
  const RegionId lastRegion = piece.region;
  const std::size_t begin = Store(length);
  // Storing may have moved every region's bytes: find them again.
  char* const out = contents_.data() + begin;
  std::memcpy(out, contents_.data() + regions_[first].begin, before);
  std::memcpy(out + before, replacement.data(), replacement.size());
  std::memcpy(out + before + replacement.size(),
              contents_.data() + regions_[lastRegion].begin + afterOffset, afterLength);
  // Changes the edited text's length by the difference between the replacement and the match.
  size_ = size_ - matched.size() + replacement.size();

  // Drops every region that starts before stop, beginning with first, since the new region covers
  // them all. Their slots go to free_ and their bytes stop counting as live.
  const RegionId prev = regions_[first].prev;
  RegionId next = first;
  while (next != kTail && regions_[next].start < stop) {
    const RegionId dropped = next;
    next = regions_[next].next;
    liveContent_ -= regions_[dropped].length;
    free_.push_back(dropped);
  }
  // The slot may be one just dropped, even first's, so prev and next were read beforehand.
  const RegionId region = Allocate();
  regions_[region] = Region{start, stop, begin, length, prev, next};
  regions_[prev].next = region;
  regions_[next].prev = region;
  liveContent_ += length;
  IndexBlocks(region);

  std::size_t runBefore = 0;
  // The run before the region is looked up only when a tail is wholly high-bit and so joins it.
  // The flag is true when the high-bit run ending the span changes parity.
  if (oldTail.whole || newTail.whole)
    runBefore = HighRunBefore(Place{{region, false}, Bytes(Piece{region, false}).size()});
  const std::size_t oldRun = oldTail.length + (oldTail.whole ? runBefore : 0);
  const std::size_t newRun = newTail.length + (newTail.whole ? runBefore : 0);
  return {region, (oldRun ^ newRun) % 2 != 0};
}

// Fills window with up to `back` bytes before the region, the region's content, and up to
// `forward` bytes after it. Each part records where it starts in window.bytes and its key, so
// Window::KeyAt can map any byte back. For example, back = 10 with a 4-byte gap before the region
// takes those 4 bytes, then the last 6 of the previous piece. The backward chunks are gathered
// nearest first, then appended in reverse.
void EditedText::Copy(RegionId region, std::size_t back, std::size_t forward, Window& window) {
  window.bytes.clear();
  window.parts.clear();
  backward_.clear();

  Piece piece{region, false};
  std::string_view available = Bytes(piece);
  Place first{piece, available.size()};
  window.reachesStart = false;
  for (std::size_t need = back;;) {
    const std::size_t take = std::min(need, available.size());
    first = Place{piece, available.size() - take};
    if (take > 0)
      backward_.push_back({available.substr(first.offset), KeyAt(first), piece.content});
    need -= take;
    if (need == 0)
      break;
    // Reaching the head before `back` bytes are found marks the window as starting at the text's
    // start.
    if (!Prev(piece)) {
      window.reachesStart = true;
      break;
    }
    available = Bytes(piece);
  }
  // With back = 0, first is the end of the gap, so this checks the region's own first byte.
  window.firstIsStart = IsCharStart(first);
  for (auto chunk = backward_.rbegin(); chunk != backward_.rend(); ++chunk) {
    window.parts.push_back({window.bytes.size(), chunk->key, chunk->inRegion});
    window.bytes += chunk->bytes;
  }

  window.regionBegin = window.bytes.size();
  const std::string_view content = Bytes(Piece{region, true});
  if (!content.empty()) {
    window.parts.push_back({window.bytes.size(), MakeKey(regions_[region].start, 0), true});
    window.bytes += content;
  }
  window.regionEnd = window.bytes.size();

  piece = Piece{regions_[region].next, false};
  window.reachesEnd = false;
  for (std::size_t need = forward;;) {
    available = Bytes(piece);
    const std::size_t take = std::min(need, available.size());
    if (take > 0) {
      window.parts.push_back({window.bytes.size(), KeyAt(Place{piece, 0}), piece.content});
      window.bytes += available.substr(0, take);
    }
    need -= take;
    if (need == 0)
      break;
    if (!Next(piece)) {
      window.reachesEnd = true;
      break;
    }
  }
}

Key EditedText::KeyAt(Place place) const {
  const Region& region = regions_[place.piece.region];
  if (place.piece.content)
    return MakeKey(region.start, place.offset);
  return MakeKey(regions_[region.prev].end + place.offset, 0);
}

// Keeps the occupied bit equal to whether the block has a first region.
void EditedText::SetFirstInBlock(std::size_t block, RegionId region) {
  firstInBlock_[block] = region;
  const std::uint64_t bit = std::uint64_t{1} << (block % 64);
  if (region == kNoRegion)
    occupied_[block / 64] &= ~bit;
  else
    occupied_[block / 64] |= bit;
}

// The new region's first block takes it unless an earlier region still starts there. Every later
// block the region spans has its start covered, so its first region can only be next, when next
// starts in that block, or none.
void EditedText::IndexBlocks(RegionId added) {
  const Region& region = regions_[added];
  const std::size_t firstBlock = region.start >> kBlockBits;
  const RegionId old = firstInBlock_[firstBlock];
  // A dropped region started at or after `added` (its slot may even be `added` now).
  if (old == kNoRegion || regions_[old].start >= region.start)
    SetFirstInBlock(firstBlock, added);
  const RegionId next = region.next;
  for (std::size_t block = firstBlock + 1; block <= (region.end - 1) >> kBlockBits; ++block)
    SetFirstInBlock(
        block, next != kTail && regions_[next].start >> kBlockBits == block ? next : kNoRegion);
}

EditedText::RegionId EditedText::Allocate() {
  if (free_.empty()) {
    regions_.emplace_back();
    return static_cast<RegionId>(regions_.size() - 1);
  }
  const RegionId region = free_.back();
  free_.pop_back();
  return region;
}

// Returns an offset, not a pointer, because growing may move contents_. Compaction happens only
// when dead bytes exceed live bytes plus the request: with size 100, 30 live and 10 asked for, 70
// > 40 compacts. The regions Replace is about to drop are still linked, so their bytes survive for
// the copies that follow.
std::size_t EditedText::Store(std::size_t length) {
  if (contents_.size() + length > contents_.capacity()) {
    if (contents_.size() - liveContent_ > liveContent_ + length)
      Compact();
    contents_.reserve(std::max(2 * contents_.capacity(), contents_.size() + length));
  }
  const std::size_t begin = contents_.size();
  contents_.resize(begin + length);
  return begin;
}

// Copies the bytes of linked regions only, in text order, and repoints each region's begin;
// unlinked regions' bytes are left behind.
void EditedText::Compact() {
  Text kept;
  kept.reserve(2 * liveContent_);
  for (RegionId region = regions_[kHead].next; region != kTail; region = regions_[region].next) {
    Region& r = regions_[region];
    const std::size_t begin = kept.size();
    kept.append(contents_, r.begin, r.length);
    r.begin = begin;
  }
  contents_ = std::move(kept);
}

// Gives fewer than n bytes when the text ends first.
Text EditedText::BytesFrom(Place place, std::size_t n) const {
  Text bytes;
  Piece piece = place.piece;
  std::string_view part = Bytes(piece).substr(place.offset);
  for (;;) {
    bytes.append(part.substr(0, n - bytes.size()));
    if (bytes.size() == n || !Next(piece))
      return bytes;
    part = Bytes(piece);
  }
}

// Prepends piece by piece, so the result stays in text order; it is shorter than n at the text's
// start.
Text EditedText::BytesBefore(Place place, std::size_t n) const {
  Text bytes;
  Piece piece = place.piece;
  std::string_view part = Bytes(piece).substr(0, place.offset);
  for (;;) {
    const std::size_t take = std::min(n - bytes.size(), part.size());
    bytes.insert(0, part.substr(part.size() - take));
    if (bytes.size() == n || !Prev(piece))
      return bytes;
    part = Bytes(piece);
  }
}

}  // namespace zantrel::detail
