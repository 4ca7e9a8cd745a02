#include "localise/engine/edited_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zantrel::detail {
namespace {

// The edited text as a plain string: each byte with the key it must have, and the regions with
// the source stretches they replace.
class PlainText {
 public:
  explicit PlainText(std::string_view source) : sourceSize_(source.size()) {
    for (std::size_t i = 0; i < source.size(); ++i)
      bytes_.push_back({source[i], false, i, 0});
  }

  // Replaces `length` bytes at `at` as EditedText::Replace does: the new region takes in every
  // region the match touches, with their bytes outside the match. Gives where its bytes begin
  // and end.
  std::pair<std::size_t, std::size_t> Replace(std::size_t at, std::size_t length,
                                              std::string_view replacement) {
    const Byte first = bytes_[at];
    const Byte last = bytes_[at + length - 1];
    const std::size_t from = first.inRegion ? at - first.offset : at;
    const std::size_t to =
        last.inRegion ? at + length - 1 - last.offset + regions_[last.origin].length : at + length;
    const std::size_t start = first.origin;
    const std::size_t stop = last.inRegion ? regions_[last.origin].end : last.origin + 1;
    regions_.erase(regions_.lower_bound(start), regions_.lower_bound(stop));
    std::string content;
    for (std::size_t i = from; i < at; ++i)
      content += bytes_[i].byte;
    content += replacement;
    for (std::size_t i = at + length; i < to; ++i)
      content += bytes_[i].byte;
    std::vector<Byte> made;
    for (std::size_t i = 0; i < content.size(); ++i)
      made.push_back({content[i], true, start, i});
    bytes_.erase(bytes_.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(to));
    bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(from), made.begin(), made.end());
    regions_[start] = {stop, content.size(), !content.empty() && content[0] == '"'};
    return {from, from + content.size()};
  }

  std::size_t size() const { return bytes_.size(); }

  std::string Bytes(std::size_t from = 0, std::size_t length = std::string::npos) const {
    std::string text;
    for (std::size_t i = from; i < bytes_.size() && i - from < length; ++i)
      text += bytes_[i].byte;
    return text;
  }

  std::string Folded(std::size_t from, std::size_t length) const {
    std::string text = Bytes(from, length);
    for (char& c : text)
      c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
    return text;
  }

  Key KeyOf(std::size_t i) const {
    const Byte& b = bytes_[i];
    return b.inRegion ? MakeKey(b.origin, b.offset) : MakeKey(b.origin, 0);
  }

  bool InRegion(std::size_t i) const { return bytes_[i].inRegion; }
  std::size_t Origin(std::size_t i) const { return bytes_[i].origin; }

  // The first byte that comes from the source offset or after it.
  std::size_t FirstFrom(std::size_t origin) const {
    const auto byte = std::partition_point(bytes_.begin(), bytes_.end(),
                                           [&](const Byte& b) { return b.origin < origin; });
    return static_cast<std::size_t>(byte - bytes_.begin());
  }

  // For a source byte: the source stretch between the regions around it.
  std::pair<std::size_t, std::size_t> Gap(std::size_t i) const {
    const std::size_t origin = bytes_[i].origin;
    const auto next = regions_.upper_bound(origin);
    const std::size_t hi = next == regions_.end() ? sourceSize_ : next->first;
    const std::size_t lo = next == regions_.begin() ? 0 : std::prev(next)->second.end;
    return {lo, hi};
  }

  // Whether a region starts at this source offset with a quote.
  bool QuoteRegionAt(std::size_t start) const {
    const auto region = regions_.find(start);
    return region != regions_.end() && region->second.firstIsQuote;
  }

  // Whether a character starts at each offset, the end included, reading from the first byte.
  std::vector<bool> CharStarts() const {
    std::vector<bool> starts(bytes_.size() + 1, false);
    const std::string text = Bytes();
    for (std::size_t p = 0;; p = NextCharacter(text, p)) {
      starts[p] = true;
      if (p == text.size())
        return starts;
    }
  }

  std::size_t HighRunBefore(std::size_t i) const {
    std::size_t run = 0;
    while (run < i && IsLeadByte(bytes_[i - run - 1].byte))
      ++run;
    return run;
  }

 private:
  struct Byte {
    char byte;
    bool inRegion;
    std::size_t origin;  // the source offset, or the region's start
    std::size_t offset;  // into the region's bytes
  };
  struct Region {
    std::size_t end;
    std::size_t length;
    bool firstIsQuote;
  };

  std::size_t sourceSize_;
  std::vector<Byte> bytes_;
  std::map<std::size_t, Region> regions_;  // by start
};

std::string Joined(const EditedText& text) {
  std::string joined;
  text.ForEachPiece([&](std::string_view bytes, bool, std::size_t) { joined += bytes; });
  return joined;
}

// Quotes, a letter in both cases and high-bit bytes, so that character starts and folding both
// come into play.
std::string RandomBytes(std::mt19937& rng, std::size_t length) {
  static constexpr std::string_view kAlphabet = "\"aAx\xB0\x81";
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i)
    bytes += kAlphabet[rng() % kAlphabet.size()];
  return bytes;
}

// Every question the engine asks of the text, asked of both after each replacement.
// `edges`: source offsets that half the replacements are made around.
void CheckAgainstPlainText(std::mt19937& rng, std::size_t sourceLength, int replacements,
                           const std::vector<std::size_t>& edges = {}) {
  const std::string source = RandomBytes(rng, sourceLength);
  EditedText text(source);
  PlainText plain(source);
  std::set<Key> live;
  for (std::size_t i = 0; i < plain.size(); ++i)
    live.insert(plain.KeyOf(i));
  for (int step = 0; step < replacements && plain.size() > 0; ++step) {
    SCOPED_TRACE("step " + std::to_string(step) + " of " + ::testing::PrintToString(source));
    std::size_t at = rng() % plain.size();
    if (!edges.empty() && rng() % 2 == 0)
      at = std::min(plain.size() - 1, plain.FirstFrom(edges[rng() % edges.size()] - rng() % 8));
    const std::size_t length = 1 + rng() % std::min<std::size_t>(6, plain.size() - at);
    const std::string replacement = RandomBytes(rng, rng() % 7);
    const std::vector<bool> startsBefore = plain.CharStarts();

    const std::optional<EditedText::Place> place = text.Locate(plain.KeyOf(at));
    ASSERT_TRUE(place);
    const auto [region, shifted] = text.Replace(*place, plain.Folded(at, length), replacement);
    const std::size_t oldSize = plain.size();
    const auto [begin, end] = plain.Replace(at, length, replacement);
    ASSERT_EQ(Joined(text), plain.Bytes());
    ASSERT_EQ(text.size(), plain.size());
    const std::vector<bool> starts = plain.CharStarts();
    if (end < plain.size()) {
      const std::size_t oldAfter = end + oldSize - plain.size();
      EXPECT_EQ(shifted, startsBefore[oldAfter] != starts[end]);
    }

    // The whole text as one window, with every byte's key.
    Window window;
    text.Copy(region, SIZE_MAX / 2, SIZE_MAX / 2, window);
    ASSERT_EQ(window.bytes, plain.Bytes());
    EXPECT_EQ(window.regionBegin, begin);
    EXPECT_EQ(window.regionEnd, end);
    EXPECT_TRUE(window.reachesStart && window.reachesEnd && window.firstIsStart);
    std::set<Key> nowLive;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const Key key = plain.KeyOf(i);
      ASSERT_EQ(window.KeyAt(i), key) << "at " << i;
      if (i > 0) {
        ASSERT_LT(plain.KeyOf(i - 1), key) << "keys sort in text order";
      }
      nowLive.insert(key);
      const std::optional<EditedText::Place> p = text.Locate(key);
      ASSERT_TRUE(p) << "at " << i;
      const std::size_t n = 1 + rng() % std::min<std::size_t>(plain.size() - i, 12);
      const std::string folded = plain.Folded(i, n);
      EXPECT_TRUE(text.MatchesAt(*p, folded)) << "at " << i;
      std::string other = folded;
      other.back() = other.back() == 'a' ? 'x' : 'a';
      EXPECT_FALSE(text.MatchesAt(*p, other)) << "at " << i;
      if (i + n == plain.size()) {
        EXPECT_FALSE(text.MatchesAt(*p, folded + "a")) << "past the end, at " << i;
      }
      EXPECT_EQ(text.HighRunBefore(*p), plain.HighRunBefore(i)) << "at " << i;
      EXPECT_EQ(text.IsCharStart(*p), starts[i]) << "at " << i;
      if (!plain.InRegion(i)) {
        const auto [lo, hi] = plain.Gap(i);
        // A stretch around the byte's source offset, now and then reaching past the gap.
        const std::size_t origin = plain.Origin(i);
        const std::size_t from = origin - std::min<std::size_t>(origin, rng() % 8);
        const std::size_t to = std::min<std::size_t>(sourceLength, origin + rng() % 8);
        EXPECT_EQ(text.InSourceGap(*p, from, to), lo <= from && to <= hi) << "at " << i;
        EXPECT_EQ(text.UntouchedUpToQuote(*p, from, to),
                  lo <= from && to <= hi && (to < hi || plain.QuoteRegionAt(hi)))
            << "at " << i;
      } else {
        EXPECT_FALSE(text.InSourceGap(*p, 0, 0));
        EXPECT_FALSE(text.UntouchedUpToQuote(*p, 0, 0));
      }
    }
    for (const Key key : live) {
      if (nowLive.count(key) == 0) {
        EXPECT_FALSE(text.Locate(key)) << "a key whose byte is gone";
      }
    }
    live = std::move(nowLive);

    // The bytes around the region, piece by piece.
    std::string before;
    text.ForEachBefore(region, [&](std::string_view bytes) {
      before.insert(0, bytes);
      return true;
    });
    EXPECT_EQ(before, plain.Bytes(0, begin));
    std::string after;
    text.ForEachAfter(region, [&](std::string_view bytes) {
      after += bytes;
      return true;
    });
    EXPECT_EQ(after, plain.Bytes(end));

    // A window of some bytes on either side.
    const std::size_t back = rng() % (begin + 3);
    const std::size_t forward = rng() % (plain.size() - end + 3);
    text.Copy(region, back, forward, window);
    const std::size_t first = begin - std::min(back, begin);
    ASSERT_EQ(window.bytes, plain.Bytes(first, end - first + forward));
    EXPECT_EQ(window.regionBegin, begin - first);
    EXPECT_EQ(window.reachesStart, back > begin);
    EXPECT_EQ(window.reachesEnd, forward > plain.size() - end);
    if (first < plain.size()) {
      EXPECT_EQ(window.firstIsStart, starts[first]);
    }
    for (std::size_t i = 0; i < window.bytes.size(); ++i)
      ASSERT_EQ(window.KeyAt(i), plain.KeyOf(first + i)) << "window offset " << i;
  }
}

TEST(EditedText, AgreesWithAPlainStringUnderRandomReplacements) {
  std::mt19937 rng(515);
  for (int n = 0; n < 2000; ++n) {
    SCOPED_TRACE("case " + std::to_string(n));
    CheckAgainstPlainText(rng, rng() % 40, 30);
    if (HasFatalFailure())
      return;
  }
}

// Regions are found from a source offset through an index of 4 KiB blocks, which regions that
// reach over a block's edge and regions that swallow them both change.
TEST(EditedText, AgreesWithAPlainStringAcrossManyBlocks) {
  std::mt19937 rng(516);
  CheckAgainstPlainText(rng, 12'000, 150, {4096, 8192});
}

}  // namespace
}  // namespace zantrel::detail
