// Byte-level helpers of the localisation engine: bytes compared and hashed under FoldCase eight at
// a time, one byte value found 64 bytes at a time, and character starts found by the parity of
// the high-bit run before a position.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zantrel::detail {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;

inline std::uint64_t Load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The n < 8 bytes at p as one word, some of them twice: two overlapping loads are cheaper than a
// copy of variable length. Words of equal length compare and hash as their bytes would.
inline std::uint64_t LoadShort(const char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);
    return std::uint64_t{hi} << 32 | lo;
  }
  if (n >= 2) {
    std::uint16_t lo, hi;
    std::memcpy(&lo, p, 2);
    std::memcpy(&hi, p + n - 2, 2);
    return std::uint64_t{hi} << 16 | lo;
  }
  return n == 1 ? static_cast<unsigned char>(p[0]) : 0;
}

constexpr std::uint64_t Fold8(std::uint64_t w) {
  // No lane can carry into the next: the low seven bits plus at most 0x3F stay below 0x100.
  const std::uint64_t low = w & (0x7F * kOnes);
  const std::uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
  const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t upper = atLeastA & ~aboveZ & ~w & (0x80 * kOnes);
  return w | upper >> 2;
}

// Folding twice changes nothing, so the last word may overlap the one before.
inline void FoldInPlace(char* p, std::size_t n) {
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i)
      p[i] = static_cast<char>(FoldCase(static_cast<unsigned char>(p[i])));
    return;
  }
  for (std::size_t i = 0;; i += 8) {
    const std::size_t at = std::min(i, n - 8);
    const std::uint64_t w = Fold8(Load8(p + at));
    std::memcpy(p + at, &w, 8);
    if (at == n - 8)
      return;
  }
}

// `folded` is already folded; `text` is folded as it is read.
inline bool FoldedEqual(const char* text, const char* folded, std::size_t n) {
  if (n < 8)
    return Fold8(LoadShort(text, n)) == LoadShort(folded, n);
  for (std::size_t i = 0;; i += 8) {
    const std::size_t at = std::min(i, n - 8);
    if (Fold8(Load8(text + at)) != Load8(folded + at))
      return false;
    if (at == n - 8)
      return true;
  }
}

inline std::uint64_t FoldedHash(const char* p, std::size_t n) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
  const auto mix = [&h](std::uint64_t w) {
    h = (h ^ w) * 0x9FB21C651E98DF25ULL;
    h ^= h >> 29;
  };
  if (n < 8) {
    mix(Fold8(LoadShort(p, n)));
  } else {
    for (std::size_t i = 0;; i += 8) {
      const std::size_t at = std::min(i, n - 8);
      mix(Fold8(Load8(p + at)));
      if (at == n - 8)
        break;
    }
  }
  return h ^ h >> 32;
}

// The offsets of one byte value in a stretch, in increasing order, found 64 bytes at a time.
class ByteFinder {
 public:
  static constexpr std::size_t kEnd = SIZE_MAX;

  ByteFinder(std::string_view bytes, char byte, std::size_t from)
      : ByteFinder(bytes, byte, 0, from) {}

  // The offsets of the bytes that fold to `folded`. A small letter and its capital differ only in
  // the bit 0x20, and no other byte gives the letter with that bit set.
  static ByteFinder Folding(std::string_view bytes, char folded, std::size_t from) {
    return ByteFinder(bytes, folded, folded >= 'a' && folded <= 'z' ? 0x20 : 0, from);
  }

  std::size_t Next() {
    while (mask_ == 0) {
      block_ += 64;
      if (block_ >= bytes_.size())
        return kEnd;
      mask_ = MaskAt(block_);
    }
    const std::size_t at = block_ + static_cast<std::size_t>(std::countr_zero(mask_));
    mask_ &= mask_ - 1;
    return at;
  }

 private:
  ByteFinder(std::string_view bytes, char byte, char caseBit, std::size_t from)
      : bytes_(bytes),
        byte_(byte),
        caseBit_(caseBit),
        block_(from),
        mask_(from < bytes.size() ? MaskAt(from) : 0) {}

  std::uint64_t MaskAt(std::size_t block) const {
    const char* p = bytes_.data() + block;
    const std::size_t n = std::min<std::size_t>(64, bytes_.size() - block);
    std::uint64_t mask = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i needle = _mm_set1_epi8(byte_);
    const __m128i caseBit = _mm_set1_epi8(caseBit_);
    if (n == 64) {
      for (int k = 0; k < 4; ++k) {
        const __m128i chunk =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)), caseBit);
        const auto bits =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, needle)));
        mask |= std::uint64_t{bits} << (16 * k);
      }
      return mask;
    }
    for (; i + 16 <= n; i += 16) {
      const __m128i chunk =
          _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), caseBit);
      const auto bits =
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, needle)));
      mask |= std::uint64_t{bits} << i;
    }
#endif
    for (; i < n; ++i) {
      if ((p[i] | caseBit_) == byte_)
        mask |= std::uint64_t{1} << i;
    }
    return mask;
  }

  std::string_view bytes_;
  char byte_;
  char caseBit_;  // set in every byte before it is compared
  std::size_t block_;
  std::uint64_t mask_;
};

// Answers "does a character start here" for offsets into one stretch of bytes whose first offset's
// answer is known. Asked in increasing order, it never walks a byte twice.
class CharStarts {
 public:
  CharStarts(std::string_view bytes, bool firstIsStart)
      : bytes_(bytes), firstIsStart_(firstIsStart), knownIsStart_(firstIsStart) {}

  bool operator()(std::size_t p) {
    const bool forward = p >= known_;
    const std::size_t floor = forward ? known_ : 0;
    std::size_t k = p;
    while (k > floor && IsLeadByte(bytes_[k - 1]))
      --k;
    const bool evenRun = (p - k) % 2 == 0;
    bool isStart;
    if (k > floor)
      isStart = evenRun;  // the run stops at an ASCII byte
    else
      isStart = evenRun == (forward ? knownIsStart_ : firstIsStart_);
    if (forward) {
      known_ = p;
      knownIsStart_ = isStart;
    }
    return isStart;
  }

 private:
  std::string_view bytes_;
  bool firstIsStart_;
  std::size_t known_ = 0;
  bool knownIsStart_;
};

struct TailRun {
  std::size_t length;  // high-bit bytes at the end
  bool whole;          // and nothing else
};

// The run of high-bit bytes at the end of the concatenation of parts.
template <std::size_t N>
TailRun HighTail(const std::array<std::string_view, N>& parts) {
  TailRun run{0, true};
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    std::size_t k = part->size();
    while (k > 0 && IsLeadByte((*part)[k - 1]))
      --k;
    run.length += part->size() - k;
    if (k > 0) {
      run.whole = false;
      break;
    }
  }
  return run;
}

}  // namespace zantrel::detail
