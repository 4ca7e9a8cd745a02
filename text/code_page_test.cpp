/*
 * Tests the crossing between the code page and Unicode in both directions: AnsiToUtf16 and
 * Utf16ToAnsi, and AnsiToUtf8 and Utf8ToAnsi. The local helpers build UTF-16 and UTF-8 for a
 * scalar value without the code under test, so their results serve as the expected side.
 * ForEachSequence walks every byte string drawn from a list of byte ranges. The tests pin fixed
 * mappings and cross every scalar value and every one-, two- and four-byte sequence. They check
 * that invalid bytes escape as the unit U+DC00 + byte, that random bytes come back unchanged, and
 * that writes stay inside buffers of the promised size.
 */
#include "text/code_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zantrel {
namespace {

// Surrogates are left out when building every scalar value, and a decoded character that is one
// counts as a failure.
constexpr bool IsSurrogate(char32_t u) {
  return u >= 0xD800 && u <= 0xDFFF;
}

// Below 0x10000 one unit; above it, 0x10000 is taken off and the 20 bits left are split, the high
// ten on 0xD800 and the low ten on 0xDC00. For U+1F600: 0xF600 gives 0xD83D and 0xDE00.
std::u16string Utf16(char32_t cp) {
  if (cp < 0x10000)
    return std::u16string(1, static_cast<char16_t>(cp));
  return {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
          static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
}

// Callers never pass a surrogate. For U+4E2D the three-byte branch gives 0xE4, then 0x80 | 0x38 =
// 0xB8, then 0x80 | 0x2D = 0xAD.
std::string Utf8(char32_t cp) {
  // Every value passed is below 0x100 after its mask or shift, so the narrowing keeps the intended
  // byte.
  const auto byte = [](char32_t b) { return static_cast<char>(b); };
  if (cp < 0x80)
    return {byte(cp)};
  if (cp < 0x800)
    return {byte(0xC0 | cp >> 6), byte(0x80 | (cp & 0x3F))};
  if (cp < 0x10000)
    return {byte(0xE0 | cp >> 12), byte(0x80 | (cp >> 6 & 0x3F)), byte(0x80 | (cp & 0x3F))};
  return {byte(0xF0 | cp >> 18), byte(0x80 | (cp >> 12 & 0x3F)), byte(0x80 | (cp >> 6 & 0x3F)),
          byte(0x80 | (cp & 0x3F))};
}

// Calls check(bytes) for every sequence of one byte from each range, and stops after the first
// few failures it reports.
template <typename Check>
void ForEachSequence(const std::vector<std::pair<int, int>>& ranges, Check check) {
  // Shared by every level of the recursion: after five reported failures the walk stops, so one
  // broken mapping does not flood the output.
  int failures = 0;
  // The generic lambda receives itself in order to recurse. Each level adds one byte, so the depth
  // equals the number of ranges.
  const auto walk = [&](auto& self, std::string& bytes) -> void {
    if (failures >= 5)
      return;
    // A full-length sequence is checked; an empty reason means it passed.
    if (bytes.size() == ranges.size()) {
      if (const std::string why = check(bytes); !why.empty()) {
        std::string hex;
        for (const char c : bytes) {
          constexpr char kDigits[] = "0123456789ABCDEF";
          const auto byte = static_cast<unsigned char>(c);
          // Each byte is shown as a space and two hex digits.
          hex += {' ', kDigits[byte >> 4], kDigits[byte & 0xF]};
        }
        ADD_FAILURE() << "bytes" << hex << ": " << why;
        ++failures;
      }
      return;
    }
    // The range for the next position is chosen by how many bytes are already in place.
    const auto [lo, hi] = ranges[bytes.size()];
    for (int b = lo; b <= hi; ++b) {
      bytes += static_cast<char>(b);
      self(self, bytes);
      // Taking the byte back off restores the prefix for the next value of b.
      bytes.pop_back();
    }
  };
  std::string bytes;
  walk(walk, bytes);
}

TEST(CodePage, GbkCharactersDecodeAsUnderGbk) {
  EXPECT_EQ(AnsiToUtf16("\xD6\xD0\xCE\xC4"), u"中文");
  EXPECT_EQ(AnsiToUtf16("\xA1\xB0\xA1\xB1\xA3\xAC\xA1\xA3"), u"“”，。");
  // ASCII, line breaks and quotes cross unchanged.
  EXPECT_EQ(AnsiToUtf16("a\r\n\"b"), u"a\r\n\"b");
  EXPECT_EQ(Utf16ToAnsi(u"中文“”"), "\xD6\xD0\xCE\xC4\xA1\xB0\xA1\xB1");
}

// Where the C library's converter has followed later versions of the code page, the 2005 mapping
// holds: the private-use characters icon fonts draw keep their two-byte codes, and the characters
// later versions moved onto those codes keep four-byte ones.
TEST(CodePage, KeepsThe2005MappingWhereLaterVersionsDiffer) {
  // Each case pairs a byte sequence with the scalar value it must read as, and is checked in both
  // directions.
  const struct {
    std::string_view bytes;
    char32_t cp;
  } cases[] = {
      {"\xA6\xD9", 0xE78D},
      {"\xA6\xDA", 0xE78E},
      {"\xA6\xDB", 0xE78F},
      {"\xA6\xDC", 0xE790},
      {"\xA6\xDD", 0xE791},
      {"\xA6\xDE", 0xE792},
      {"\xA6\xDF", 0xE793},
      {"\xA6\xEC", 0xE794},
      {"\xA6\xED", 0xE795},
      {"\xA6\xF3", 0xE796},
      {"\xFE\x59", 0xE81E},
      {"\xFE\x61", 0xE826},
      {"\xFE\x66", 0xE82B},
      {"\xFE\x67", 0xE82C},
      {"\xFE\x6D", 0xE832},
      {"\xFE\x7E", 0xE843},
      {"\xFE\x90", 0xE854},
      {"\xFE\xA0", 0xE864},
      {"\xFE\x51", 0xE816},
      {"\xFE\x52", 0xE817},
      {"\xFE\x53", 0xE818},
      {"\xFE\x6C", 0xE831},
      {"\xFE\x76", 0xE83B},
      {"\xFE\x91", 0xE855},
      {"\x84\x31\x82\x36", 0xFE10},
      {"\x84\x31\x82\x37", 0xFE11},
      {"\x84\x31\x82\x38", 0xFE12},
      {"\x84\x31\x82\x39", 0xFE13},
      {"\x84\x31\x83\x30", 0xFE14},
      {"\x84\x31\x83\x31", 0xFE15},
      {"\x84\x31\x83\x32", 0xFE16},
      {"\x84\x31\x83\x33", 0xFE17},
      {"\x84\x31\x83\x34", 0xFE18},
      {"\x84\x31\x83\x35", 0xFE19},
      {"\x82\x35\x90\x37", 0x9FB4},
      {"\x82\x35\x90\x38", 0x9FB5},
      {"\x82\x35\x90\x39", 0x9FB6},
      {"\x82\x35\x91\x30", 0x9FB7},
      {"\x82\x35\x91\x31", 0x9FB8},
      {"\x82\x35\x91\x32", 0x9FB9},
      {"\x82\x35\x91\x33", 0x9FBA},
      {"\x82\x35\x91\x34", 0x9FBB},
      {"\x95\x32\x90\x31", 0x20087},
      {"\x95\x32\x90\x33", 0x20089},
      {"\x95\x32\x97\x30", 0x200CC},
      {"\x95\x36\xB9\x37", 0x215D7},
      {"\x96\x30\xBA\x35", 0x2298F},
      {"\x96\x35\xB6\x30", 0x241FE},
      // 2005 gave A8BC to U+1E3F, and U+E7C7 took U+1E3F's four-byte code.
      {"\xA8\xBC", 0x1E3F},
      {"\x81\x35\xF4\x37", 0xE7C7},
      // The ends of the four-byte ranges.
      {"\x81\x30\x81\x30", 0x80},
      {"\x84\x31\xA4\x39", 0xFFFF},
      {"\x90\x30\x81\x30", 0x10000},
      {"\xE3\x32\x9A\x35", 0x10FFFF},
  };
  for (const auto& c : cases) {
    // The scalar value is printed with any failure in this iteration.
    SCOPED_TRACE(static_cast<std::uint32_t>(c.cp));
    EXPECT_EQ(AnsiToUtf16(c.bytes), Utf16(c.cp));
    // The way back must give the same bytes, so no other sequence claims this character.
    EXPECT_EQ(Utf16ToAnsi(Utf16(c.cp)), c.bytes);
  }
}

// Every scalar value, one after another, crosses to bytes and back unchanged: no two share bytes
// and none becomes '?'. The sizes show that exactly the 23,940 two-byte codes are used.
TEST(CodePage, EveryScalarValueCrossesBothWays) {
  // All scalar values are concatenated, so one call of each direction covers every mapping at
  // once.
  std::u16string utf16;
  std::string utf8;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (!IsSurrogate(cp)) {
      utf16 += Utf16(cp);
      utf8 += Utf8(cp);
    }
  }
  const std::string ansi = Utf16ToAnsi(utf16);
  // ASCII takes 0x80 single bytes and the two-byte codes take 2 × 23,940 bytes. Every other BMP
  // value takes four bytes; that count leaves out the 0x800 surrogates. All 0x100000 supplementary
  // values also take four bytes each: 4,399,992 bytes in all.
  EXPECT_EQ(ansi.size(), 0x80 + 2 * 23940 + 4 * (0x10000 - 0x80 - 0x800 - 23940) + 4 * 0x100000);
  const std::u16string back = AnsiToUtf16(ansi);
  // An assertion, so that std::mismatch below never walks past the end of utf16.
  ASSERT_EQ(back.size(), utf16.size());
  const auto mismatch = std::mismatch(back.begin(), back.end(), utf16.begin());
  EXPECT_TRUE(mismatch.first == back.end())
      << "first difference at unit " << mismatch.first - back.begin() << ": U+" << std::hex
      << static_cast<std::uint32_t>(*mismatch.second) << " came back as U+"
      << static_cast<std::uint32_t>(*mismatch.first);
  // Comparing with == inside EXPECT_TRUE keeps gtest from printing both multi-megabyte strings
  // when they differ.
  EXPECT_TRUE(Utf8ToAnsi(utf8) == ansi) << "UTF-8 writes the same bytes";
  EXPECT_TRUE(AnsiToUtf8(ansi) == utf8) << "and reads them back the same";
}

// Every sequence of one, two and four bytes comes back byte for byte; one that the code page
// defines reads as exactly one character, and any other as a unit for each byte.
TEST(CodePage, EverySequenceOfOneTwoOrFourBytesCrossesBothWays) {
  // Four input bytes give at most four units, and four units at most sixteen bytes, so these
  // buffers suffice for every sequence walked here.
  char16_t units[4];
  char bytes[16];
  // Both views returned point into the shared buffers and hold only until the next call.
  const auto crossAndBack = [&](const std::string& ansi) {
    const std::size_t n = AnsiToUtf16(ansi, units);
    const std::u16string_view utf16(units, n);
    return std::pair(utf16, std::string_view(bytes, Utf16ToAnsi(utf16, bytes)));
  };
  ForEachSequence({{0x00, 0xFF}}, [&](const std::string& ansi) -> std::string {
    const auto [utf16, back] = crossAndBack(ansi);
    // The cast through unsigned char keeps bytes 0x80 and up from sign-extending.
    const char16_t byte = static_cast<unsigned char>(ansi[0]);
    // A byte below 0x80 reads as itself; any other lone byte escapes, so 0xB0 gives U+DCB0.
    if (utf16 != std::u16string(1, byte < 0x80 ? byte : char16_t(0xDC00 + byte)))
      return "not itself or its escape";
    return back == ansi ? "" : "did not come back";
  });
  ForEachSequence({{0x00, 0xFF}, {0x00, 0xFF}}, [&](const std::string& ansi) -> std::string {
    const auto [utf16, back] = crossAndBack(ansi);
    const auto lead = static_cast<unsigned char>(ansi[0]);
    const auto trail = static_cast<unsigned char>(ansi[1]);
    // 126 lead bytes times 190 trail bytes: the pairs that form a two-byte code.
    const bool code =
        lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
    // A pair that is no code reads as one unit per byte, so "\x81\x7F" gives U+DC81 then 0x7F.
    if (utf16.size() != (code ? 1u : 2u) || (code && IsSurrogate(utf16[0])))
      return code ? "not one character" : "not a unit for each byte";
    return back == ansi ? "" : "did not come back";
  });
  // Lead, digit, lead, digit: 126 × 10 × 126 × 10 = 1,587,600 sequences.
  ForEachSequence(
      {{0x81, 0xFE}, {0x30, 0x39}, {0x81, 0xFE}, {0x30, 0x39}},
      [&](const std::string& ansi) -> std::string {
        const auto [utf16, back] = crossAndBack(ansi);
        // char_traits<char> compares bytes as unsigned char, so these lexicographic comparisons
        // order the sequences by byte value.
        const bool bmp = "\x81\x30\x81\x30" <= ansi && ansi <= "\x84\x31\xA4\x39";
        const bool supplementary = "\x90\x30\x81\x30" <= ansi && ansi <= "\xE3\x32\x9A\x35";
        const bool pair = utf16.size() == 2 && utf16[0] >= 0xD800 && utf16[0] <= 0xDBFF &&
                          utf16[1] >= 0xDC00 && utf16[1] <= 0xDFFF;
        if (bmp && (utf16.size() != 1 || IsSurrogate(utf16[0])))
          return "not one BMP character";
        if (supplementary && !pair)
          return "not one supplementary character";
        // Outside both ranges the first byte escapes, and the bytes after it are read again on
        // their own.
        if (!bmp && !supplementary && utf16[0] != 0xDC00 + static_cast<unsigned char>(ansi[0]))
          return "not an escape";
        return back == ansi ? "" : "did not come back";
      });
}

// Each case shows the offending byte escaped and the reading resumed at the very next byte, and
// the escapes written back as the original bytes.
TEST(CodePage, InvalidBytesCrossAsReservedUnits) {
  const struct {
    std::string_view ansi;
    std::u16string_view utf16;
    const char* why;
  } cases[] = {
      {"\x80", u"\xDC80", "0x80 alone"},
      {"\xFF"
       "a",
       u"\xDCFF"
       "a",
       "0xFF"},
      {"\xB0\"", u"\xDCB0\"", "a lead byte never swallows a quote"},
      {"\xB0", u"\xDCB0", "a lead byte at the end"},
      {"\x81\x7F", u"\xDC81\x7F", "0x7F is no trail byte"},
      {"\x81\x30\x81",
       u"\xDC81"
       u"0"
       u"\xDC81",
       "a four-byte code cut short"},
      {"\x84\x31\xA5\x30",
       u"\xDC84"
       u"1"
       u"\xDCA5"
       u"0",
       "past the BMP's four-byte codes"},
      {"\x85\x30\x81\x30",
       u"\xDC85"
       u"0"
       u"\xDC81"
       u"0",
       "between the two four-byte ranges"},
      {"\xE3\x32\x9A\x36",
       u"\xDCE3"
       u"2"
       u"\xDC9A"
       u"6",
       "past U+10FFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToUtf16(c.ansi), c.utf16) << c.why;
    EXPECT_EQ(Utf16ToAnsi(c.utf16), c.ansi) << c.why;
  }
  // Only U+DC80 to U+DCFF stand for bytes. U+DC7F would stand for a byte that already reads as
  // itself, so it and any other surrogate become '?'.
  EXPECT_EQ(Utf16ToAnsi(u"\xD800"), "?") << "a lone surrogate that stands for no byte";
  EXPECT_EQ(Utf16ToAnsi(u"a\xDC7F\xDFFF"), "a??");
}

// Any byte string must come back unchanged, whatever mix of valid and broken sequences it holds,
// through UTF-16 and through UTF-8.
TEST(CodePage, RoundTripIsLosslessForAnyBytes) {
  // A fixed seed makes any failing round reproducible.
  std::mt19937 random(20261211);
  // Bytes that build one-, two- and four-byte sequences and break them.
  const std::string alphabet("\x00\x22\x30\x39\x40\x61\x7F\x80\x81\x84\x90\xA1\xB0\xE3\xFE\xFF\r\n",
                             18);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 40, '\0');
    for (char& c : bytes) {
      // One byte in three is arbitrary; the rest come from the alphabet, so broken and valid
      // sequences mix often.
      c = random() % 3 == 0 ? static_cast<char>(random() % 256)
                            : alphabet[random() % alphabet.size()];
    }
    // An assertion stops the loop at the first failing round instead of reporting thousands.
    ASSERT_EQ(Utf16ToAnsi(AnsiToUtf16(bytes)), bytes);
    ASSERT_EQ(Utf8ToAnsi(AnsiToUtf8(bytes)), bytes);
  }
  // Every byte 0x80 to 0xFF followed by every byte, 128 × 256 pairs, each followed by 'x'.
  std::string everyPair;
  for (int lead = 0x80; lead <= 0xFF; ++lead)
    for (int trail = 0; trail <= 0xFF; ++trail) {
      everyPair += static_cast<char>(lead);
      everyPair += static_cast<char>(trail);
      everyPair += 'x';
    }
  EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(everyPair)), everyPair);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(everyPair)), everyPair);
}

// The caller's buffer of exactly the promised size is enough, whatever sits at its end: ASCII
// runs shorter and longer than the 16 units that go at once, and characters that take the most
// room. Under AddressSanitizer a write past it fails the test.
TEST(CodePage, WritesIntoABufferOfThePromisedSize) {
  // 37 units, with cuts at 15, 16 and 17, to land on both sides of the 16-unit step.
  const std::string ascii(37, 'a');
  const std::string chinese = "\xD6\xD0\xCE\xC4";
  const std::string fourByte = "\x81\x30\x81\x30\x95\x32\x90\x31";
  for (const std::string& ansi :
       {std::string(), ascii, ascii.substr(0, 16), ascii.substr(0, 17), ascii + chinese,
        chinese + ascii, ascii.substr(0, 15) + chinese + ascii.substr(0, 15), fourByte + ascii,
        ascii + fourByte, std::string("\x80\xFF") + ascii + "\x81"}) {
    SCOPED_TRACE(ansi);
    // The promise is at most one unit per byte: a four-byte code gives at most two units, and a
    // two-byte code one.
    std::vector<char16_t> units(ansi.size());
    const std::size_t unitCount = AnsiToUtf16(ansi, units.data());
    EXPECT_EQ(std::u16string_view(units.data(), unitCount), AnsiToUtf16(ansi));

    const std::u16string utf16 = AnsiToUtf16(ansi);
    // The other promise: at most four bytes per unit.
    std::vector<char> bytes(4 * utf16.size());
    const std::size_t byteCount = Utf16ToAnsi(utf16, bytes.data());
    EXPECT_EQ(std::string_view(bytes.data(), byteCount), ansi);
  }
  // Each of these three units crosses to a four-byte code, so the output fills the buffer exactly.
  const std::u16string widest = u"\u0080\uFFFF\u00A5";
  std::vector<char> bytes(4 * widest.size());
  EXPECT_EQ(Utf16ToAnsi(widest, bytes.data()), bytes.size()) << "four bytes for each unit";
}

// Invalid bytes in either direction stay themselves, and well-formed UTF-8 round trips.
TEST(CodePage, Utf8CrossesBothWays) {
  EXPECT_EQ(Utf8ToAnsi("信息："), "\xD0\xC5\xCF\xA2\xA3\xBA");
  EXPECT_EQ(AnsiToUtf8("\xD0\xC5\xCF\xA2\xA3\xBA"), "信息：");
  EXPECT_EQ(AnsiToUtf8("a\x80"), "a\x80") << "an invalid byte stays itself";
  EXPECT_EQ(Utf8ToAnsi("a\xC0"), "a\xC0");
  EXPECT_EQ(Utf8ToAnsi("\xED\xA0\x80"), "\xED\xA0\x80") << "an encoded surrogate is no character";
  EXPECT_EQ(Utf8ToAnsi("\xE0\x80\xAF"), "\xE0\x80\xAF") << "nor is an overlong form";
  EXPECT_EQ(AnsiToUtf8(Utf8ToAnsi("😀/替代翻译完成.txt")), "😀/替代翻译完成.txt");
}

}  // namespace
}  // namespace zantrel
