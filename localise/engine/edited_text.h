// The text as the rows have left it so far: the source, untouched, and the regions that replace
// stretches of it. Every byte has a key that stays the same while the byte exists, and keys sort
// in text order: (source offset, 0) for a source byte no region covers, (region start, offset
// into the region's bytes) for a region byte. Texts are below 2 GiB (their lengths are 32-bit),
// so each half fits in half a key.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "localise/engine/folded_bytes.h"
#include "text/text.h"

namespace zantrel::detail {

using Key = std::uint64_t;

inline constexpr Key kNoKey = UINT64_MAX;

constexpr Key MakeKey(std::size_t origin, std::size_t offset) {
  return static_cast<Key>(origin) << 32 | static_cast<Key>(offset);
}

// Bytes copied from around one region, with the keys of the places they came from.
struct Window {
  Text bytes;
  struct Part {
    std::size_t at;
    Key key;
    bool inRegion;
  };
  std::vector<Part> parts;
  std::size_t regionBegin = 0;
  std::size_t regionEnd = 0;
  bool reachesStart = false;  // nothing of the text lies before bytes
  bool reachesEnd = false;    // nor after
  bool firstIsStart = true;

  Key KeyAt(std::size_t offset) const;
};

class EditedText {
 public:
  using RegionId = std::uint32_t;

  // The source bytes between the region before `region` and `region`, or `region`'s bytes.
  struct Piece {
    RegionId region;
    bool content;
  };
  struct Place {
    Piece piece;
    std::size_t offset;
  };

  explicit EditedText(std::string_view source);

  std::optional<Place> Locate(Key key) const;

  bool MatchesAt(Place place, std::string_view folded) const;

  // Up to n bytes of the text from the place on, and up to n bytes just before it.
  Text BytesFrom(Place place, std::size_t n) const;
  Text BytesBefore(Place place, std::size_t n) const;

  // The length of the run of high-bit bytes just before the place.
  std::size_t HighRunBefore(Place place) const;

  bool IsCharStart(Place place) const { return HighRunBefore(place) % 2 == 0; }

  // The first place where the find occurs (see MatchesAt and IsCharStart), the text read from its
  // start as the row loop reads it.
  std::optional<Place> FirstOccurrence(std::string_view folded) const;

  // Whether the source bytes [from, quote) around the place are untouched and a quote still
  // stands at `quote`: the source's own, or the first byte of a region that begins there.
  bool UntouchedUpToQuote(Place place, std::size_t from, std::size_t quote) const;

  // Whether the place lies in source bytes between regions that include [from, to).
  bool InSourceGap(Place place, std::size_t from, std::size_t to) const;

  // Replaces the bytes at `place`, which match `matched` under FoldCase, by `replacement`. Gives
  // the region that now holds it, and whether the character starts in the run of high-bit bytes
  // right after the region flipped.
  std::pair<RegionId, bool> Replace(Place place, std::string_view matched,
                                    std::string_view replacement);

  // Calls visit with the bytes before the region, nearest piece first, until it returns false or
  // the text begins; and with the bytes after it, in order, until it returns false or the text
  // ends.
  template <class Visit>
  void ForEachBefore(RegionId region, Visit&& visit) const {
    Piece piece{region, false};
    do {
      if (!visit(Bytes(piece)))
        return;
    } while (Prev(piece));
  }
  template <class Visit>
  void ForEachAfter(RegionId region, Visit&& visit) const {
    Piece piece{regions_[region].next, false};
    do {
      if (!visit(Bytes(piece)))
        return;
    } while (Next(piece));
  }

  // Copies up to `back` bytes before the region, the region and up to `forward` bytes after it.
  void Copy(RegionId region, std::size_t back, std::size_t forward, Window& window);

  std::size_t size() const { return size_; }

  // The current text, piece by piece in order: visit(bytes, whether they are a region's, the
  // source offset of the first byte when they are not).
  template <class Visit>
  void ForEachPiece(Visit&& visit) const {
    Piece piece{regions_[kHead].next, false};
    do {
      visit(Bytes(piece), piece.content,
            piece.content ? std::size_t{0} : regions_[regions_[piece.region].prev].end);
    } while (Next(piece));
  }

 private:
  static constexpr RegionId kNoRegion = UINT32_MAX;
  static constexpr RegionId kHead = 0;
  static constexpr RegionId kTail = 1;
  static constexpr unsigned kBlockBits = 12;

  struct Region {
    std::size_t start;  // the source bytes [start, end) are replaced
    std::size_t end;
    std::size_t begin;  // by contents_[begin, begin + length)
    std::size_t length;
    RegionId prev;  // in text order
    RegionId next;
  };

  struct Chunk {
    std::string_view bytes;
    Key key;
    bool inRegion;
  };

  std::string_view Bytes(Piece piece) const;
  bool Next(Piece& piece) const;
  bool Prev(Piece& piece) const;
  Key KeyAt(Place place) const;
  // The first region that starts after `origin`.
  RegionId UpperBound(std::size_t origin) const;
  // The first region that starts in block `block` or later.
  RegionId FirstFromBlock(std::size_t block) const;
  void SetFirstInBlock(std::size_t block, RegionId region);
  // After `added` took the place of the regions that started within its stretch.
  void IndexBlocks(RegionId added);
  RegionId Allocate();
  // Makes room for `length` more bytes of region contents at the end of contents_ and gives their
  // offset. Contents of dropped regions are left behind until they outweigh the live ones; a
  // compaction moves every region's bytes.
  std::size_t Store(std::size_t length);
  void Compact();

  std::string_view source_;
  std::size_t size_;
  std::vector<Region> regions_;  // [kHead], [kTail], then the others, linked in text order
  std::vector<RegionId> free_;
  Text contents_;
  std::size_t liveContent_ = 0;
  // For each block of 4 KiB of the source, the first region that starts in it, and a bit per
  // block that has one: enough to find any region from a source offset in a few steps.
  std::vector<RegionId> firstInBlock_;
  std::vector<std::uint64_t> occupied_;
  std::vector<Chunk> backward_;
};

// What the engine asks of every row's candidate places, and what that asks in turn, stays inline:
// called out of line, it costs about a tenth of a run on the real mods.

inline std::optional<EditedText::Place> EditedText::Locate(Key key) const {
  const std::size_t origin = key >> 32;
  const std::size_t offset = key & 0xFFFFFFFF;
  const RegionId after = UpperBound(origin);
  const RegionId region = regions_[after].prev;
  if (region != kHead) {
    const Region& r = regions_[region];
    if (r.start == origin) {
      if (offset < r.length)
        return Place{{region, true}, offset};
      return std::nullopt;
    }
    if (origin < r.end)
      return std::nullopt;
  }
  if (offset != 0 || origin >= source_.size())
    return std::nullopt;
  return Place{{after, false}, origin - regions_[region].end};
}

inline bool EditedText::MatchesAt(Place place, std::string_view folded) const {
  Piece piece = place.piece;
  std::size_t offset = place.offset;
  for (;;) {
    const std::string_view bytes = Bytes(piece).substr(offset);
    const std::size_t n = std::min(bytes.size(), folded.size());
    if (!FoldedEqual(bytes.data(), folded.data(), n))
      return false;
    folded.remove_prefix(n);
    if (folded.empty())
      return true;
    if (!Next(piece))
      return false;
    offset = 0;
  }
}

inline std::size_t EditedText::HighRunBefore(Place place) const {
  Piece piece = place.piece;
  std::string_view bytes = Bytes(piece).substr(0, place.offset);
  std::size_t run = 0;
  for (;;) {
    std::size_t k = bytes.size();
    while (k > 0 && IsLeadByte(bytes[k - 1]))
      --k;
    run += bytes.size() - k;
    if (k > 0 || !Prev(piece))
      return run;
    bytes = Bytes(piece);
  }
}

inline std::string_view EditedText::Bytes(Piece piece) const {
  const Region& region = regions_[piece.region];
  if (piece.content)
    return std::string_view(contents_).substr(region.begin, region.length);
  const std::size_t begin = regions_[region.prev].end;
  return source_.substr(begin, region.start - begin);
}

inline bool EditedText::Next(Piece& piece) const {
  if (piece.content) {
    piece = Piece{regions_[piece.region].next, false};
    return true;
  }
  if (piece.region == kTail)
    return false;
  piece.content = true;
  return true;
}

inline bool EditedText::Prev(Piece& piece) const {
  if (piece.content) {
    piece.content = false;
    return true;
  }
  const RegionId before = regions_[piece.region].prev;
  if (before == kHead)
    return false;
  piece = Piece{before, true};
  return true;
}

inline EditedText::RegionId EditedText::UpperBound(std::size_t origin) const {
  RegionId region = FirstFromBlock(origin >> kBlockBits);
  while (region != kTail && regions_[region].start <= origin)
    region = regions_[region].next;
  return region;
}

inline EditedText::RegionId EditedText::FirstFromBlock(std::size_t block) const {
  std::size_t word = block / 64;
  std::uint64_t bits = occupied_[word] & (~std::uint64_t{0} << (block % 64));
  while (bits == 0) {
    if (++word == occupied_.size())
      return kTail;
    bits = occupied_[word];
  }
  return firstInBlock_[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
}

}  // namespace zantrel::detail
