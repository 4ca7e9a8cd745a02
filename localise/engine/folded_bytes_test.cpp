#include "localise/engine/folded_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zantrel::detail {
namespace {

using namespace std::string_view_literals;

// Each side of both fold boundaries, and high-bit bytes whose low seven bits are a letter ('A',
// 'Z', 'a' with the high bit): folding must leave those alone.
constexpr std::string_view kBoundaries = "@AZ[`az{\x80\xC1\xDA\xE1\xFF"sv;

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b)
    bytes += static_cast<char>(b);
  return bytes;
}

char FoldedByte(char c) {
  return static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
}

std::string Folded(std::string_view bytes) {
  std::string folded(bytes);
  for (char& c : folded)
    c = FoldedByte(c);
  return folded;
}

std::string RandomBytes(std::mt19937& rng, std::string_view alphabet, std::size_t length) {
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i)
    bytes += alphabet[rng() % alphabet.size()];
  return bytes;
}

// The word whose bytes in memory are these eight, put together one byte at a time.
std::uint64_t WordOf(std::string_view eight) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::size_t shift = std::endian::native == std::endian::little ? 8 * i : 8 * (7 - i);
    word |= std::uint64_t{static_cast<unsigned char>(eight[i])} << shift;
  }
  return word;
}

// Bytes at an offset into a heap block of their own. With nothing after them, a read past their
// end is one the sanitizers report; with bytes of `fill` after them, a result that depends on
// those shows in an optimised build too.
class Placed {
 public:
  Placed(std::string_view bytes, std::size_t offset, std::size_t after = 0, char fill = 'Q')
      : size_(offset + bytes.size() + after), block_(new char[size_]), at_(block_.get() + offset) {
    std::memset(block_.get(), fill, size_);
    if (!bytes.empty())
      std::memcpy(at_, bytes.data(), bytes.size());
  }

  char* data() const { return at_; }
  std::string_view Block() const { return {block_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> block_;
  char* at_;
};

// How much follows the bytes, and what: nothing, then a capital that no folded byte equals.
struct Layout {
  std::size_t after;
  char fill;
};
constexpr Layout kLayouts[] = {{0, 'Q'}, {8, 'X'}};

TEST(FoldedBytes, LoadsTheEightBytesAtAnyOffset) {
  const std::string all = AllBytes();
  std::mt19937 rng(8);
  for (int round = 0; round < 50; ++round) {
    const std::string bytes = RandomBytes(rng, all, 24);
    const Placed placed(bytes, 0);
    for (std::size_t offset = 0; offset + 8 <= bytes.size(); ++offset) {
      ASSERT_EQ(Load8(placed.data() + offset), WordOf(std::string_view(bytes).substr(offset, 8)))
          << "at " << offset << " of " << ::testing::PrintToString(bytes);
    }
  }
}

// The short load promises no layout, only what FoldedEqual and FoldedHash need of it: bytes of one
// length give equal words exactly when they are equal, wherever they lie and whatever follows
// them, and folding the word folds the bytes.
TEST(FoldedBytes, ShortLoadsTellBytesApartAndFoldWithThem) {
  const std::string all = AllBytes();
  std::mt19937 rng(7);
  for (std::size_t n = 0; n < 8; ++n) {
    for (std::size_t round = 0; round < 32; ++round) {
      const std::size_t offset = round % 8;
      const std::string bytes = RandomBytes(rng, round / 8 % 2 == 0 ? kBoundaries : all, n);
      SCOPED_TRACE(::testing::PrintToString(bytes) + " at " + std::to_string(offset));
      const Placed exact(bytes, offset);
      const std::uint64_t word = LoadShort(exact.data(), n);
      ASSERT_EQ(LoadShort(Placed(bytes, 7 - offset, 8, '\xC1').data(), n), word);
      ASSERT_EQ(LoadShort(Placed(bytes, 7 - offset, 8, 'a').data(), n), word);
      ASSERT_EQ(Fold8(word), LoadShort(Placed(Folded(bytes), offset).data(), n));
      for (std::size_t i = 0; i < n; ++i) {
        for (const char c : kBoundaries) {
          exact.data()[i] = c;
          ASSERT_EQ(LoadShort(exact.data(), n) == word, c == bytes[i]) << "byte " << i;
        }
        exact.data()[i] = bytes[i];
      }
    }
  }
}

// Every byte value in every lane, beside neighbours that would show a carry or a borrow.
TEST(FoldedBytes, FoldsEveryByteInEveryLaneAsFoldCase) {
  const std::string all = AllBytes();
  for (const char neighbour : kBoundaries) {
    for (std::size_t lane = 0; lane < 8; ++lane) {
      for (const char b : all) {
        std::string eight(8, neighbour);
        eight[lane] = b;
        ASSERT_EQ(Fold8(WordOf(eight)), WordOf(Folded(eight)))
            << ::testing::PrintToString(eight) << ", lane " << lane;
      }
    }
  }
}

TEST(FoldedBytes, FoldsInPlaceAsAPlainLoopAndTouchesNothingBeside) {
  const std::string all = AllBytes();
  std::mt19937 rng(4);
  for (std::size_t n = 0; n <= 40; ++n) {
    for (std::size_t offset = 0; offset < 8; ++offset) {
      for (const std::size_t after : {std::size_t{0}, std::size_t{8}}) {
        const std::string bytes = RandomBytes(rng, offset % 2 == 0 ? kBoundaries : all, n);
        const Placed placed(bytes, offset, after, 'A');
        FoldInPlace(placed.data(), n);
        ASSERT_EQ(placed.Block(),
                  std::string(offset, 'A') + Folded(bytes) + std::string(after, 'A'))
            << ::testing::PrintToString(bytes) << " at " << offset;
      }
    }
  }
}

bool PlainFoldedEqual(const char* text, const char* folded, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (FoldedByte(text[i]) != folded[i])
      return false;
  }
  return true;
}

// A text and its folded form, then each byte of either changed to each boundary byte in turn: the
// last byte too, which only the overlapping last word covers.
TEST(FoldedBytes, EqualUnderFoldingExactlyWhenAPlainComparisonIs) {
  std::mt19937 rng(5);
  for (std::size_t n = 0; n <= 40; ++n) {
    for (std::size_t offset = 0; offset < 8; ++offset) {
      for (const Layout layout : kLayouts) {
        const std::string text = RandomBytes(rng, kBoundaries, n);
        const std::string folded = Folded(text);
        SCOPED_TRACE(::testing::PrintToString(text) + " at " + std::to_string(offset));
        // Different bytes after each, so that reading on past n makes them differ.
        const Placed t(text, offset, layout.after, layout.fill);
        const Placed f(folded, (3 * offset + 1) % 8, layout.after, 'y');
        ASSERT_TRUE(FoldedEqual(t.data(), f.data(), n));
        for (std::size_t i = 0; i < n; ++i) {
          for (const char c : kBoundaries) {
            t.data()[i] = c;
            ASSERT_EQ(FoldedEqual(t.data(), f.data(), n), PlainFoldedEqual(t.data(), f.data(), n))
                << "text byte " << i << " made " << ::testing::PrintToString(c);
            t.data()[i] = text[i];
            f.data()[i] = FoldedByte(c);
            ASSERT_EQ(FoldedEqual(t.data(), f.data(), n), PlainFoldedEqual(t.data(), f.data(), n))
                << "folded byte " << i << " made " << ::testing::PrintToString(c);
            f.data()[i] = folded[i];
          }
        }
      }
    }
  }
}

TEST(FoldedBytes, HashesAgreeExactlyWhenTheFoldedBytesDo) {
  // The hash of a text is that of its folded bytes, wherever they lie and whatever follows.
  std::mt19937 rng(6);
  for (std::size_t n = 0; n <= 40; ++n) {
    for (std::size_t offset = 0; offset < 8; ++offset) {
      const std::string text = RandomBytes(rng, kBoundaries, n);
      SCOPED_TRACE(::testing::PrintToString(text) + " at " + std::to_string(offset));
      const std::uint64_t hash = FoldedHash(Placed(Folded(text), 0).data(), n);
      for (const Layout layout : kLayouts)
        ASSERT_EQ(FoldedHash(Placed(text, offset, layout.after, layout.fill).data(), n), hash);
    }
  }

  // Different folded bytes hash apart: a text with any one byte changed, the last included, and
  // runs of one byte that differ only in length (the short ones load the same word). The hash is
  // fixed, so this holds or fails the same way every time. Not asked: texts of different lengths
  // whose first words differ just where the lengths do share a hash ("aa" and "`aa"), as the length
  // is mixed in with the first word; every lookup compares the length and the bytes anyway.
  const auto hashApart = [](std::unordered_map<std::uint64_t, std::string>& seen,
                            std::string_view bytes) {
    const std::string folded = Folded(bytes);
    const auto [known, added] = seen.emplace(FoldedHash(bytes.data(), bytes.size()), folded);
    return known->second == folded;
  };
  std::unordered_map<std::uint64_t, std::string> runs;
  for (std::size_t n = 0; n <= 40; ++n) {
    for (const char fill : "aA\0\xFF"sv)
      ASSERT_TRUE(hashApart(runs, std::string(n, fill))) << n << " of " << int{fill};
    std::unordered_map<std::uint64_t, std::string> changed;
    const std::string text = RandomBytes(rng, kBoundaries, n);
    for (std::size_t i = 0; i < n; ++i) {
      for (const char c : kBoundaries) {
        std::string bytes = text;
        bytes[i] = c;
        ASSERT_TRUE(hashApart(changed, bytes)) << ::testing::PrintToString(bytes);
      }
    }
  }
}

struct Needle {
  char byte;
  bool folding;  // found with ByteFinder::Folding
};

// Exact finds, one of them with the sign bit set, and folding finds of letters and of the bytes
// just outside them, which '@' and '[' must not be taken for.
constexpr Needle kNeedles[] = {{'"', false}, {'a', false}, {'\xFF', false}, {'a', true},
                               {'z', true},  {'`', true},  {'{', true}};

bool Matches(Needle needle, char b) {
  return needle.folding ? FoldedByte(b) == needle.byte : b == needle.byte;
}

ByteFinder MakeFinder(std::string_view bytes, Needle needle, std::size_t from) {
  return needle.folding ? ByteFinder::Folding(bytes, needle.byte, from)
                        : ByteFinder(bytes, needle.byte, from);
}

// Everything the finder gives, and that it stays at the end once there.
std::vector<std::size_t> FindAll(ByteFinder finder, std::size_t size) {
  std::vector<std::size_t> found;
  for (std::size_t at = finder.Next(); at != ByteFinder::kEnd; at = finder.Next()) {
    found.push_back(at);
    if (found.size() > size)
      break;  // a finder that never ends fails here rather than hangs
  }
  EXPECT_EQ(finder.Next(), ByteFinder::kEnd);
  return found;
}

std::vector<std::size_t> PlainFind(std::string_view bytes, Needle needle, std::size_t from) {
  std::vector<std::size_t> found;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    if (Matches(needle, bytes[i]))
      found.push_back(i);
  }
  return found;
}

// Blocks start at `from`: a lone match is put at each offset of each block of three and a bit,
// with near misses everywhere else, and also left out.
TEST(FoldedBytes, FinderFindsALoneByteAtEveryPlaceOfEveryBlock) {
  const std::string background = std::string(kBoundaries) + '"';
  std::mt19937 rng(64);
  for (const Needle needle : kNeedles) {
    std::string hits, misses;
    for (const char c : background)
      (Matches(needle, c) ? hits : misses) += c;
    for (std::size_t size = 0; size <= 3 * 64 + 8; ++size) {
      const std::string bytes = RandomBytes(rng, misses, size);
      const Placed placed(bytes, 0);
      const std::string_view view(placed.data(), size);
      for (std::size_t p = 0; p <= size; ++p) {  // at `size`: nowhere
        if (p < size)
          placed.data()[p] = hits[p % hits.size()];
        for (const std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{17}, p, p + 1}) {
          const std::vector<std::size_t> expected =
              p < size && p >= from ? std::vector<std::size_t>{p} : std::vector<std::size_t>{};
          ASSERT_EQ(FindAll(MakeFinder(view, needle, from), size), expected)
              << ::testing::PrintToString(needle.byte) << (needle.folding ? " folding" : "")
              << " in " << size << " bytes, from " << from;
        }
        if (p < size)
          placed.data()[p] = bytes[p];
      }
    }
  }
}

// Many matches: whole blocks of them, and runs that cross block edges.
TEST(FoldedBytes, FinderFindsWhatAPlainLoopFinds) {
  static constexpr std::string_view kAlphabets[] = {"aA\"", "aA@`[{zZ\xC1\xE1\xFF\"", "a\xFF"};
  std::mt19937 rng(2);
  for (int round = 0; round < 3000; ++round) {
    const std::string bytes = RandomBytes(rng, kAlphabets[round % 3], rng() % 300);
    const Placed placed(bytes, 0);
    const std::string_view view(placed.data(), bytes.size());
    const Needle needle = kNeedles[rng() % std::size(kNeedles)];
    const std::size_t from = rng() % 2 == 0 ? 0 : rng() % (bytes.size() + 2);
    ASSERT_EQ(FindAll(MakeFinder(view, needle, from), bytes.size()), PlainFind(view, needle, from))
        << ::testing::PrintToString(needle.byte) << (needle.folding ? " folding" : "") << " in "
        << ::testing::PrintToString(bytes) << ", from " << from;
  }
}

// Whether each offset, the end included, starts a character, walking on from the first byte.
std::vector<bool> PlainStarts(std::string_view bytes, bool firstIsStart) {
  std::vector<bool> starts(bytes.size() + 1);
  starts[0] = firstIsStart;
  for (std::size_t x = 0; x < bytes.size(); ++x)
    starts[x + 1] = !IsLeadByte(bytes[x]) || !starts[x];
  return starts;
}

// Runs of high-bit bytes, odd and even up to nine long, between runs of ASCII bytes.
std::string RandomRuns(std::mt19937& rng) {
  std::string bytes;
  for (std::size_t runs = 1 + rng() % 6; runs > 0; --runs) {
    bytes += RandomBytes(rng, "a\"A", rng() % 3);
    bytes += RandomBytes(rng, "\x81\xB0\xC1\xFF", rng() % 10);
  }
  return bytes;
}

TEST(CharStarts, AgreeWithAWalkFromTheFirstByteInAnyOrder) {
  std::mt19937 rng(3);
  for (int round = 0; round < 3000; ++round) {
    const std::string bytes = RandomRuns(rng);
    const bool firstIsStart = rng() % 2 == 0;
    const std::vector<bool> expected = PlainStarts(bytes, firstIsStart);
    const Placed placed(bytes, 0);

    std::vector<std::size_t> every(bytes.size() + 1);
    std::iota(every.begin(), every.end(), 0);
    std::vector<std::size_t> someTwice;  // increasing, with gaps that jump over runs
    for (const std::size_t p : every) {
      if (rng() % 3 == 0)
        someTwice.insert(someTwice.end(), 1 + rng() % 2, p);
    }
    std::vector<std::size_t> decreasing(every.rbegin(), every.rend());
    std::vector<std::size_t> shuffled = every;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);

    for (const auto& order : {every, someTwice, decreasing, shuffled}) {
      CharStarts starts(std::string_view(placed.data(), bytes.size()), firstIsStart);
      for (const std::size_t p : order) {
        ASSERT_EQ(starts(p), expected[p])
            << "at " << p << " of " << ::testing::PrintToString(bytes)
            << (firstIsStart ? "" : " not") << " starting with a character, asked in the order "
            << ::testing::PrintToString(order);
      }
    }
  }
}

// Every choice of pieces for N parts: empty ones, wholly high ones of odd and even length, and
// ones a high run ends or begins.
template <std::size_t N>
void CheckEveryChoice(std::array<std::string_view, N>& parts, std::size_t i = 0) {
  static constexpr std::string_view kPieces[] = {
      "", "x", "\x81", "\xFF\xC1", "\x80\xDA\x81", "\x81x", "x\x81", "\xC1x\x81\x81",
  };
  if (i < N) {
    for (const std::string_view piece : kPieces) {
      parts[i] = piece;
      CheckEveryChoice(parts, i + 1);
    }
    return;
  }
  std::string joined;
  for (const std::string_view part : parts)
    joined += part;
  std::size_t length = 0;
  while (length < joined.size() && IsLeadByte(joined[joined.size() - 1 - length]))
    ++length;
  const TailRun run = HighTail(parts);
  EXPECT_EQ(run.length, length) << ::testing::PrintToString(parts);
  EXPECT_EQ(run.whole, length == joined.size()) << ::testing::PrintToString(parts);
}

TEST(HighTail, IsTheHighRunAtTheEndOfTheJoinedParts) {
  std::array<std::string_view, 1> one;
  CheckEveryChoice(one);
  std::array<std::string_view, 2> two;
  CheckEveryChoice(two);
  std::array<std::string_view, 3> three;
  CheckEveryChoice(three);
  std::array<std::string_view, 4> four;
  CheckEveryChoice(four);
}

}  // namespace
}  // namespace zantrel::detail
