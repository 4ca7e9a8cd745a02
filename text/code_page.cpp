#include "text/code_page.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zantrel {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kNone = 0xFFFF;  // U+FFFF is a noncharacter: no sequence decodes to it
constexpr std::uint32_t kSupplementaryFirst = 0x90;
constexpr std::uint32_t kSupplementaryLast = 0xE3;

// GB18030 byte sequences, indexed compactly.
constexpr std::size_t TwoByteIndex(unsigned lead, unsigned trail) {
  return (lead - 0x81) * 0xC0 + (trail - 0x40);
}
constexpr std::size_t FourByteIndex(unsigned b1, unsigned b2, unsigned b3, unsigned b4) {
  return (((b1 - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
}

// Decoding and encoding tables, built once from iconv. Only sequences that iconv turns into a
// BMP character and back into the very same bytes are taken as characters; everything else is
// escaped, which is what makes the crossing lossless.
struct Tables {
  std::vector<char16_t> twoByte = std::vector<char16_t>(0x7E * 0xC0, kNone);
  std::vector<char16_t> fourByte = std::vector<char16_t>(4 * 10 * 126 * 10, kNone);
  struct Encoded {
    std::array<char, 4> bytes{};
    std::uint8_t length = 0;
  };
  std::vector<Encoded> encode = std::vector<Encoded>(0x10000);
};

bool InRange(unsigned char c, unsigned lo, unsigned hi) {
  return c >= lo && c <= hi;
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Iconv() {
    if (handle_ != reinterpret_cast<iconv_t>(-1))
      iconv_close(handle_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts the whole input or gives an empty result.
  std::string Convert(std::string_view in) const {
    if (handle_ == reinterpret_cast<iconv_t>(-1))
      return {};
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 16> out{};
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0)
      return {};
    if (iconv(handle_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
      return {};
    return std::string(out.data(), static_cast<std::size_t>(outPtr - out.data()));
  }

 private:
  iconv_t handle_;
};

// The single BMP character a UTF-16LE result holds, or kNone.
char16_t SingleUnit(const std::string& utf16le) {
  if (utf16le.size() != 2)
    return kNone;
  const auto unit = static_cast<char16_t>(static_cast<unsigned char>(utf16le[0]) |
                                          static_cast<unsigned char>(utf16le[1]) << 8);
  return unit >= 0xD800 && unit <= 0xDFFF ? kNone : unit;
}

std::unique_ptr<Tables> BuildTables() {
  auto tables = std::make_unique<Tables>();
  const Iconv toUtf16("UTF-16LE", "GB18030");
  const Iconv fromUtf16("GB18030", "UTF-16LE");

  for (unsigned unit = 0x80; unit < 0x10000; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF)
      continue;
    const char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    const std::string bytes = fromUtf16.Convert(std::string_view(in, 2));
    if (bytes.empty() || bytes.size() > 4)
      continue;
    auto& entry = tables->encode[unit];
    std::copy(bytes.begin(), bytes.end(), entry.bytes.begin());
    entry.length = static_cast<std::uint8_t>(bytes.size());
  }
  for (unsigned unit = 0; unit < 0x80; ++unit) {
    tables->encode[unit].bytes[0] = static_cast<char>(unit);
    tables->encode[unit].length = 1;
  }

  auto roundTrips = [&](char16_t unit, std::string_view bytes) {
    const auto& entry = tables->encode[unit];
    return unit != kNone && std::string_view(entry.bytes.data(), entry.length) == bytes;
  };
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F)
        continue;
      const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string_view bytes(in, 2);
      const char16_t unit = SingleUnit(toUtf16.Convert(bytes));
      if (roundTrips(unit, bytes))
        tables->twoByte[TwoByteIndex(lead, trail)] = unit;
    }
  }
  for (unsigned b1 = 0x81; b1 <= 0x84; ++b1)
    for (unsigned b2 = 0x30; b2 <= 0x39; ++b2)
      for (unsigned b3 = 0x81; b3 <= 0xFE; ++b3)
        for (unsigned b4 = 0x30; b4 <= 0x39; ++b4) {
          const char in[4] = {static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3),
                              static_cast<char>(b4)};
          const std::string_view bytes(in, 4);
          const char16_t unit = SingleUnit(toUtf16.Convert(bytes));
          if (roundTrips(unit, bytes))
            tables->fourByte[FourByteIndex(b1, b2, b3, b4)] = unit;
        }
  return tables;
}

const Tables& GetTables() {
  static const std::unique_ptr<Tables> tables = BuildTables();
  return *tables;
}

// Supplementary characters are laid out linearly from 90 30 81 30, as the standard defines.
std::uint32_t SupplementaryFromBytes(unsigned b1, unsigned b2, unsigned b3, unsigned b4) {
  return 0x10000 + (((b1 - kSupplementaryFirst) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 +
         (b4 - 0x30);
}

// UTF-8 to UTF-16, with every byte that is not part of a valid sequence escaped like an invalid
// ANSI byte, so that it comes back as itself.
std::u16string Utf8ToUtf16(std::string_view utf8) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::u16string out;
  out.reserve(n);
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    std::size_t length = 0;
    std::uint32_t cp = 0;
    std::uint32_t min = 0;
    if (b < 0x80) {
      length = 1;
      cp = b;
    } else if (InRange(b, 0xC2, 0xDF)) {
      length = 2;
      cp = b & 0x1Fu;
      min = 0x80;
    } else if (InRange(b, 0xE0, 0xEF)) {
      length = 3;
      cp = b & 0x0Fu;
      min = 0x800;
    } else if (InRange(b, 0xF0, 0xF4)) {
      length = 4;
      cp = b & 0x07u;
      min = 0x10000;
    }
    bool valid = length != 0 && i + length <= n;
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (s[i + k] & 0xC0) == 0x80;
      cp = cp << 6 | (s[i + k] & 0x3Fu);
    }
    valid = valid && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!valid) {
      out += static_cast<char16_t>(kEscapeBase + b);
      ++i;
    } else if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      i += length;
    } else {
      out += static_cast<char16_t>(cp);
      i += length;
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    std::uint32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00u);
    } else if (cp >= kEscapeBase + 0x80u && cp <= kEscapeBase + 0xFFu) {
      out += static_cast<char>(cp - kEscapeBase);
      continue;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      out += '?';
      continue;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view ansi) {
  const Tables& tables = GetTables();
  const auto* s = reinterpret_cast<const unsigned char*>(ansi.data());
  const std::size_t n = ansi.size();
  std::u16string out;
  out.resize(n);  // never more units than bytes
  std::size_t o = 0;
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out[o++] = b;
      ++i;
      continue;
    }
    if (InRange(b, 0x81, 0xFE) && i + 1 < n) {
      const unsigned char t = s[i + 1];
      if (InRange(t, 0x40, 0xFE) && t != 0x7F) {
        const char16_t unit = tables.twoByte[TwoByteIndex(b, t)];
        if (unit != kNone) {
          out[o++] = unit;
          i += 2;
          continue;
        }
      } else if (InRange(t, 0x30, 0x39) && i + 3 < n && InRange(s[i + 2], 0x81, 0xFE) &&
                 InRange(s[i + 3], 0x30, 0x39)) {
        if (b <= 0x84) {
          const char16_t unit = tables.fourByte[FourByteIndex(b, t, s[i + 2], s[i + 3])];
          if (unit != kNone) {
            out[o++] = unit;
            i += 4;
            continue;
          }
        } else if (InRange(b, kSupplementaryFirst, kSupplementaryLast)) {
          const std::uint32_t cp = SupplementaryFromBytes(b, t, s[i + 2], s[i + 3]);
          if (cp <= 0x10FFFF) {
            out[o++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out[o++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            i += 4;
            continue;
          }
        }
      }
    }
    out[o++] = static_cast<char16_t>(kEscapeBase + b);
    ++i;
  }
  out.resize(o);
  return out;
}

std::string Utf16ToAnsi(std::u16string_view utf16) {
  const Tables& tables = GetTables();
  const std::size_t n = utf16.size();
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t unit = utf16[i];
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 &&
               utf16[i + 1] <= 0xDFFF) {
      // Offset from U+10000, laid out from 90 30 81 30 as in SupplementaryFromBytes.
      std::uint32_t v = ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                        (static_cast<std::uint32_t>(utf16[i + 1]) - 0xDC00);
      ++i;
      const char b4 = static_cast<char>(0x30 + v % 10);
      v /= 10;
      const char b3 = static_cast<char>(0x81 + v % 126);
      v /= 126;
      const char b2 = static_cast<char>(0x30 + v % 10);
      v /= 10;
      out += static_cast<char>(kSupplementaryFirst + v);
      out += b2;
      out += b3;
      out += b4;
    } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
      out += static_cast<char>(unit - kEscapeBase);
    } else if (const auto& entry = tables.encode[unit]; entry.length != 0) {
      out.append(entry.bytes.data(), entry.length);
    } else {
      out += '?';
    }
  }
  return out;
}

Text Utf8ToAnsi(std::string_view utf8) {
  return Utf16ToAnsi(Utf8ToUtf16(utf8));
}

std::string AnsiToUtf8(std::string_view ansi) {
  return Utf16ToUtf8(AnsiToUtf16(ansi));
}

}  // namespace zantrel
