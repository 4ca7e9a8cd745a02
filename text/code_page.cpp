#include "text/code_page.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "text/code_page_table.h"

namespace zantrel {
namespace {

constexpr std::uint32_t kEscapeBase = 0xDC00;
constexpr char16_t kNone = 0xD800;  // a surrogate, which no sequence reads as

// Four-byte codes count up from 81 30 81 30: the last byte fastest (30 to 39), then the third (81
// to FE), the second (30 to 39) and the first.
constexpr std::uint32_t FourByteIndex(std::uint32_t b1, std::uint32_t b2, std::uint32_t b3,
                                      std::uint32_t b4) {
  return (((b1 - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
}

// The four bytes of the code at `index`, first byte highest.
constexpr std::uint32_t FourByteCode(std::uint32_t index) {
  const std::uint32_t b4 = 0x30 + index % 10;
  index /= 10;
  const std::uint32_t b3 = 0x81 + index % 126;
  index /= 126;
  const std::uint32_t b2 = 0x30 + index % 10;
  const std::uint32_t b1 = 0x81 + index / 10;
  return b1 << 24 | b2 << 16 | b3 << 8 | b4;
}

// 81 30 81 30 to 84 31 A4 39 are the BMP characters without a shorter code; the supplementary
// planes follow in order from 90 30 81 30.
constexpr std::uint32_t kFourByteBmpCount = FourByteIndex(0x84, 0x31, 0xA4, 0x39) + 1;
constexpr std::uint32_t kSupplementaryIndex = FourByteIndex(0x90, 0x30, 0x81, 0x30);

constexpr bool InRange(std::uint32_t c, std::uint32_t lo, std::uint32_t hi) {
  return c >= lo && c <= hi;
}
constexpr bool IsHighSurrogate(std::uint32_t u) {
  return InRange(u, 0xD800, 0xDBFF);
}
constexpr bool IsLowSurrogate(std::uint32_t u) {
  return InRange(u, 0xDC00, 0xDFFF);
}
constexpr bool IsEscape(std::uint32_t u) {
  return InRange(u, kEscapeBase + 0x80, kEscapeBase + 0xFF);
}

constexpr std::size_t TwoByteIndex(std::uint32_t lead, std::uint32_t trail) {
  return (lead - 0x80) << 8 | trail;
}

// The two-byte codes whose characters changed after 2005. The table, made from the C library's
// converter, may read them as later versions do (vertical forms, CJK ideographs, and for some of
// them characters outside the BMP); here they keep the private-use characters that icon fonts draw,
// and the characters later versions moved onto them keep their four-byte codes. A8BC is pinned as
// well, since the four-byte codes are counted on the understanding that it reads as U+1E3F.
constexpr std::pair<std::uint16_t, char16_t> kTwoByteCodes2005[] = {
    {0xA6D9, 0xE78D}, {0xA6DA, 0xE78E}, {0xA6DB, 0xE78F}, {0xA6DC, 0xE790}, {0xA6DD, 0xE791},
    {0xA6DE, 0xE792}, {0xA6DF, 0xE793}, {0xA6EC, 0xE794}, {0xA6ED, 0xE795}, {0xA6F3, 0xE796},
    {0xFE51, 0xE816}, {0xFE52, 0xE817}, {0xFE53, 0xE818}, {0xFE59, 0xE81E}, {0xFE61, 0xE826},
    {0xFE66, 0xE82B}, {0xFE67, 0xE82C}, {0xFE6C, 0xE831}, {0xFE6D, 0xE832}, {0xFE76, 0xE83B},
    {0xFE7E, 0xE843}, {0xFE90, 0xE854}, {0xFE91, 0xE855}, {0xFEA0, 0xE864}, {0xA8BC, 0x1E3F},
};

// Built once. Bytes are packed first byte highest: below 0x100 one byte, below 0x10000 two,
// else four.
struct Tables {
  // Two-byte codes by TwoByteIndex; kNone where a pair is no code.
  std::array<char16_t, 0x8000> twoByte;
  // Four-byte codes for the BMP by FourByteIndex.
  std::array<char16_t, kFourByteBmpCount> fourByte;
  // The bytes of every BMP code unit, an escape's byte and '?' for other lone surrogates included.
  std::array<std::uint32_t, 0x10000> encode;
};

// The table's two-byte codes whose characters are in the BMP; the pins go over them.
void ReadTwoByteCodes(Tables& tables) {
  std::size_t k = 0;
  for (std::uint32_t lead = 0x81; lead <= 0xFE; ++lead) {
    for (std::uint32_t trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F)
        continue;
      if (const char32_t cp = detail::kTwoByteCodes[k++]; cp < 0x10000)
        tables.twoByte[TwoByteIndex(lead, trail)] = static_cast<char16_t>(cp);
    }
  }
}

std::unique_ptr<const Tables> BuildTables() {
  auto tables = std::make_unique<Tables>();
  tables->twoByte.fill(kNone);
  tables->fourByte.fill(kNone);
  for (std::uint32_t unit = 0; unit < 0x10000; ++unit)
    tables->encode[unit] = unit < 0x80 ? unit : IsEscape(unit) ? unit - kEscapeBase : '?';
  ReadTwoByteCodes(*tables);
  for (const auto& [code, unit] : kTwoByteCodes2005)
    tables->twoByte[TwoByteIndex(code >> 8u, code & 0xFFu)] = unit;
  for (std::uint32_t lead = 0x81; lead <= 0xFE; ++lead) {
    for (std::uint32_t trail = 0x40; trail <= 0xFE; ++trail) {
      if (const char16_t unit = tables->twoByte[TwoByteIndex(lead, trail)]; unit != kNone)
        tables->encode[unit] = lead << 8 | trail;
    }
  }

  // The four-byte codes go, in code-point order, to the BMP characters that had no shorter code
  // in 2000. 2005 moved A8BC from U+E7C7 to U+1E3F, and U+E7C7 took U+1E3F's four-byte code.
  std::uint32_t index = 0;
  for (std::uint32_t cp = 0x80; cp < 0x10000 && index < kFourByteBmpCount; ++cp) {
    const bool hasTwoByteCode = tables->encode[cp] >= 0x100;
    if (IsHighSurrogate(cp) || IsLowSurrogate(cp) || cp == 0xE7C7 ||
        (hasTwoByteCode && cp != 0x1E3F))
      continue;
    const char16_t unit = cp == 0x1E3F ? char16_t{0xE7C7} : static_cast<char16_t>(cp);
    tables->fourByte[index] = unit;
    tables->encode[unit] = FourByteCode(index);
    ++index;
  }
  return tables;
}

const Tables& GetTables() {
  static const std::unique_ptr<const Tables> tables = BuildTables();
  return *tables;
}

// One character read from the input: a scalar value, or an escape unit or lone surrogate, and
// how many input units it took. The decoders are called for units >= 0x80 only.
struct Char {
  std::uint32_t cp;
  std::size_t length;
};

struct AnsiDecoder {
  const Tables& tables;

  Char operator()(const unsigned char* s, std::size_t left) const {
    const std::uint32_t b = s[0];
    if (left >= 2) {
      if (const char16_t unit = tables.twoByte[TwoByteIndex(b, s[1])]; unit != kNone)
        return {unit, 2};
      if (left >= 4 && InRange(b, 0x81, 0xFE) && InRange(s[1], 0x30, 0x39) &&
          InRange(s[2], 0x81, 0xFE) && InRange(s[3], 0x30, 0x39)) {
        const std::uint32_t index = FourByteIndex(b, s[1], s[2], s[3]);
        if (index < kFourByteBmpCount && tables.fourByte[index] != kNone)
          return {tables.fourByte[index], 4};
        if (index >= kSupplementaryIndex && index - kSupplementaryIndex < 0x100000)
          return {0x10000 + (index - kSupplementaryIndex), 4};
      }
    }
    return {kEscapeBase + b, 1};
  }
};

// A byte that starts no well-formed sequence reads as its escape.
struct Utf8Decoder {
  Char operator()(const unsigned char* s, std::size_t left) const {
    const std::uint32_t b = s[0];
    std::size_t length = 0;
    std::uint32_t cp = 0;
    std::uint32_t min = 0;
    if (InRange(b, 0xC2, 0xDF)) {
      length = 2;
      cp = b & 0x1F;
      min = 0x80;
    } else if (InRange(b, 0xE0, 0xEF)) {
      length = 3;
      cp = b & 0x0F;
      min = 0x800;
    } else if (InRange(b, 0xF0, 0xF4)) {
      length = 4;
      cp = b & 0x07;
      min = 0x10000;
    }
    bool valid = length != 0 && length <= left;
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (s[k] & 0xC0) == 0x80;
      cp = cp << 6 | (s[k] & 0x3Fu);
    }
    if (!valid || cp < min || cp > 0x10FFFF || IsHighSurrogate(cp) || IsLowSurrogate(cp))
      return {kEscapeBase + b, 1};
    return {cp, length};
  }
};

struct Utf16Decoder {
  Char operator()(const char16_t* s, std::size_t left) const {
    if (IsHighSurrogate(s[0]) && left >= 2 && IsLowSurrogate(s[1]))
      return {0x10000 + ((s[0] - 0xD800u) << 10) + (s[1] - 0xDC00u), 2};
    return {s[0], 1};
  }
};

inline std::uint32_t AnsiBytes(const Tables& tables, std::uint32_t cp) {
  return cp < 0x10000 ? tables.encode[cp] : FourByteCode(kSupplementaryIndex + (cp - 0x10000));
}

constexpr std::size_t AnsiLength(std::uint32_t bytes) {
  return bytes < 0x100 ? 1 : bytes < 0x10000 ? 2 : 4;
}

inline char* PutAnsi(std::uint32_t bytes, char* out) {
  if (bytes < 0x100) {
    *out = static_cast<char>(bytes);
    return out + 1;
  }
  if (bytes < 0x10000) {
    out[0] = static_cast<char>(bytes >> 8);
    out[1] = static_cast<char>(bytes);
    return out + 2;
  }
  out[0] = static_cast<char>(bytes >> 24);
  out[1] = static_cast<char>(bytes >> 16);
  out[2] = static_cast<char>(bytes >> 8);
  out[3] = static_cast<char>(bytes);
  return out + 4;
}

inline char16_t* PutUtf16(std::uint32_t cp, char16_t* out) {
  if (cp < 0x10000) {
    *out = static_cast<char16_t>(cp);
    return out + 1;
  }
  out[0] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  return out + 2;
}

// An escape becomes its byte again.
constexpr std::size_t Utf8Length(std::uint32_t cp) {
  if (IsEscape(cp))
    return 1;
  return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

inline char* PutUtf8(std::uint32_t cp, char* out) {
  if (IsEscape(cp)) {
    *out = static_cast<char>(cp - kEscapeBase);
    return out + 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | cp >> 6);
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return out + 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | cp >> 12);
    out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return out + 3;
  }
  out[0] = static_cast<char>(0xF0 | cp >> 18);
  out[1] = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return out + 4;
}

// ASCII goes a block of 16 units at a time. Compilers do not find the vector steps for this
// themselves, so they are spelled out where the processor has them.
constexpr std::size_t kBlock = 16;

// How many units at the start of a block are ASCII (kBlock when all are).
template <typename Unit>
inline std::size_t AsciiPrefix(const Unit* s) {
#if defined(__SSE2__)
  const auto load = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
  int beyondAscii = 0;
  if constexpr (sizeof(Unit) == 1) {
    beyondAscii = _mm_movemask_epi8(load(s));
  } else {
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i asciiLow = _mm_cmpeq_epi16(_mm_and_si128(load(s), high), zero);
    const __m128i asciiHigh = _mm_cmpeq_epi16(_mm_and_si128(load(s + 8), high), zero);
    beyondAscii = ~_mm_movemask_epi8(_mm_packs_epi16(asciiLow, asciiHigh)) & 0xFFFF;
  }
  return beyondAscii == 0
             ? kBlock
             : static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(beyondAscii)));
#else
  std::size_t k = 0;
  while (k < kBlock && s[k] < 0x80)
    ++k;
  return k;
#endif
}

// Stores a whole block, widened or narrowed; only its ASCII prefix comes out right.
template <typename Unit, typename OutUnit>
inline void StoreBlock(const Unit* s, OutUnit* out) {
#if defined(__SSE2__)
  const auto load = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
  const auto store = [](void* at, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(at), v); };
  if constexpr (sizeof(Unit) == sizeof(OutUnit)) {
    store(out, load(s));
  } else if constexpr (sizeof(Unit) == 1) {
    const __m128i bytes = load(s);
    store(out, _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    store(out + 8, _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
  } else {
    store(out, _mm_packus_epi16(load(s), load(s + 8)));
  }
#else
  for (std::size_t j = 0; j < kBlock; ++j)
    out[j] = static_cast<OutUnit>(s[j]);
#endif
}

// How many units at the start of s are ASCII.
template <typename Unit>
inline std::size_t AsciiLength(const Unit* s, std::size_t left) {
  std::size_t k = 0;
  while (k + kBlock <= left) {
    const std::size_t ascii = AsciiPrefix(s + k);
    k += ascii;
    if (ascii < kBlock)
      return k;
  }
  while (k < left && s[k] < 0x80)
    ++k;
  return k;
}

// Copies the ASCII at the start of s into out; returns how many units. It stores whole blocks,
// so it may write up to a block past what it returns: wherever a block of input is left, every
// output has room for a block.
template <typename Unit, typename OutUnit>
inline std::size_t CopyAscii(const Unit* s, std::size_t left, OutUnit* out) {
  std::size_t k = 0;
  while (k + kBlock <= left) {
    StoreBlock(s + k, out + k);
    const std::size_t ascii = AsciiPrefix(s + k);
    k += ascii;
    if (ascii < kBlock)
      return k;
  }
  while (k < left && s[k] < 0x80) {
    out[k] = static_cast<OutUnit>(s[k]);
    ++k;
  }
  return k;
}

// Goes through s character by character: ascii(at, left) takes a run of ASCII and says how long
// it was, other(cp) takes every other character as `decode` reads it.
template <typename Unit, typename Decode, typename Ascii, typename Other>
inline void Walk(const Unit* s, std::size_t n, Decode decode, Ascii ascii, Other other) {
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      i += ascii(s + i, n - i);
    } else {
      const Char c = decode(s + i, n - i);
      other(c.cp);
      i += c.length;
    }
  }
}

// The ascii step of a Walk that writes to `out` and moves it on.
template <typename OutUnit>
auto AsciiCopier(OutUnit*& out) {
  return [&out](const auto* s, std::size_t left) {
    const std::size_t k = CopyAscii(s, left, out);
    out += k;
    return k;
  };
}

// The ascii step of a Walk that only measures: each ASCII unit is one unit out.
template <typename Unit>
auto AsciiCounter(std::size_t& size) {
  return [&size](const Unit* s, std::size_t left) {
    const std::size_t k = AsciiLength(s, left);
    size += k;
    return k;
  };
}

// Writing the ANSI code page from UTF-16 or UTF-8. The strings the functions below return are
// measured first, so that a text of tens of MB takes no more room than its bytes.
template <typename Unit, typename Decode>
std::size_t AnsiSize(const Tables& tables, const Unit* s, std::size_t n, Decode decode) {
  std::size_t size = 0;
  Walk(s, n, decode, AsciiCounter<Unit>(size),
       [&](std::uint32_t cp) { size += AnsiLength(AnsiBytes(tables, cp)); });
  return size;
}

template <typename Unit, typename Decode>
std::size_t WriteAnsi(const Tables& tables, const Unit* s, std::size_t n, Decode decode,
                      char* out) {
  char* o = out;
  Walk(s, n, decode, AsciiCopier(o),
       [&](std::uint32_t cp) { o = PutAnsi(AnsiBytes(tables, cp), o); });
  return static_cast<std::size_t>(o - out);
}

const unsigned char* Unsigned(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// A string of `size` bytes that fill(out) writes, with a block more of room for CopyAscii's
// last store.
template <typename Fill>
std::string FilledString(std::size_t size, Fill fill) {
  std::string out(size + kBlock, '\0');
  fill(out.data());
  out.resize(size);
  return out;
}

}  // namespace

std::size_t CodePageCharacterLength(std::string_view ansi, std::size_t p) {
  const unsigned char* s = Unsigned(ansi) + p;
  return s[0] < 0x80 ? 1 : AnsiDecoder{GetTables()}(s, ansi.size() - p).length;
}

std::string_view FirstFourByteCharacter(std::string_view ansi) {
  for (std::size_t p = 0; p < ansi.size();) {
    const std::size_t length = CodePageCharacterLength(ansi, p);
    if (length == 4)
      return ansi.substr(p, 4);
    p += length;
  }
  return {};
}

std::size_t AnsiToUtf16(std::string_view ansi, char16_t* out) {
  char16_t* o = out;
  Walk(Unsigned(ansi), ansi.size(), AnsiDecoder{GetTables()}, AsciiCopier(o),
       [&](std::uint32_t cp) { o = PutUtf16(cp, o); });
  return static_cast<std::size_t>(o - out);
}

std::u16string AnsiToUtf16(std::string_view ansi) {
  std::u16string out(ansi.size(), u'\0');
  out.resize(AnsiToUtf16(ansi, out.data()));
  return out;
}

std::size_t Utf16ToAnsi(std::u16string_view utf16, char* out) {
  return WriteAnsi(GetTables(), utf16.data(), utf16.size(), Utf16Decoder{}, out);
}

std::string Utf16ToAnsi(std::u16string_view utf16) {
  const Tables& tables = GetTables();
  return FilledString(AnsiSize(tables, utf16.data(), utf16.size(), Utf16Decoder{}), [&](char* out) {
    WriteAnsi(tables, utf16.data(), utf16.size(), Utf16Decoder{}, out);
  });
}

Text Utf8ToAnsi(std::string_view utf8) {
  const Tables& tables = GetTables();
  return FilledString(AnsiSize(tables, Unsigned(utf8), utf8.size(), Utf8Decoder{}), [&](char* out) {
    WriteAnsi(tables, Unsigned(utf8), utf8.size(), Utf8Decoder{}, out);
  });
}

std::string AnsiToUtf8(std::string_view ansi) {
  const AnsiDecoder decode{GetTables()};
  std::size_t size = 0;
  Walk(Unsigned(ansi), ansi.size(), decode, AsciiCounter<unsigned char>(size),
       [&](std::uint32_t cp) { size += Utf8Length(cp); });
  return FilledString(size, [&](char* o) {
    Walk(Unsigned(ansi), ansi.size(), decode, AsciiCopier(o),
         [&](std::uint32_t cp) { o = PutUtf8(cp, o); });
  });
}

}  // namespace zantrel
