#include "text/code_page.h"

#include <gtest/gtest.h>

#include <random>

namespace zantrel {
namespace {

TEST(CodePage, GbkCharactersDecodeAsUnderGbk) {
  EXPECT_EQ(AnsiToUtf16("\xD6\xD0\xCE\xC4"), u"中文");
  EXPECT_EQ(AnsiToUtf16("\xA1\xB0\xA1\xB1\xA3\xAC\xA1\xA3"), u"“”，。");
  EXPECT_EQ(AnsiToUtf16("a\r\n\"b"), u"a\r\n\"b");
  EXPECT_EQ(Utf16ToAnsi(u"中文“”"), "\xD6\xD0\xCE\xC4\xA1\xB0\xA1\xB1");
}

TEST(CodePage, EveryUnicodeCharacterHasARepresentation) {
  for (std::u16string_view s : {u"€", u"\u00A0", u"é", u"😀", u"\uFFFD", u"\U0010FFFD", u"\u3000"}) {
    const std::string ansi = Utf16ToAnsi(s);
    EXPECT_NE(ansi, "?");
    EXPECT_EQ(AnsiToUtf16(ansi), s);
  }
}

TEST(CodePage, InvalidBytesCrossAsReservedUnits) {
  EXPECT_EQ(AnsiToUtf16("\x80"), u"\xDC80");
  EXPECT_EQ(AnsiToUtf16("\xFF"
                        "a"),
            u"\xDCFF"
            "a");
  EXPECT_EQ(AnsiToUtf16("\xB0\""), u"\xDCB0\"") << "a lead byte never swallows a quote";
  EXPECT_EQ(AnsiToUtf16("\xB0"), u"\xDCB0") << "a lead byte at the end";
  EXPECT_EQ(Utf16ToAnsi(u"\xD800"), "?") << "a lone surrogate that stands for no byte";
}

// Any byte string must come back unchanged, whatever mix of valid and broken sequences it holds.
TEST(CodePage, RoundTripIsLosslessForAnyBytes) {
  std::mt19937 random(20261211);
  // Bytes that build one-, two- and four-byte sequences and break them.
  const std::string alphabet("\x00\x22\x30\x39\x40\x61\x7F\x80\x81\x84\x90\xA1\xB0\xE3\xFE\xFF\r\n",
                             18);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 12, '\0');
    for (char& c : bytes) {
      c = random() % 3 == 0 ? static_cast<char>(random() % 256)
                            : alphabet[random() % alphabet.size()];
    }
    ASSERT_EQ(Utf16ToAnsi(AnsiToUtf16(bytes)), bytes);
  }
  std::string everyPair;
  for (int lead = 0x80; lead <= 0xFF; ++lead)
    for (int trail = 0; trail <= 0xFF; ++trail) {
      everyPair += static_cast<char>(lead);
      everyPair += static_cast<char>(trail);
      everyPair += 'x';
    }
  EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(everyPair)), everyPair);
}

TEST(CodePage, Utf8CrossesBothWays) {
  EXPECT_EQ(Utf8ToAnsi("信息："), "\xD0\xC5\xCF\xA2\xA3\xBA");
  EXPECT_EQ(AnsiToUtf8("\xD0\xC5\xCF\xA2\xA3\xBA"), "信息：");
  EXPECT_EQ(AnsiToUtf8("a\x80"), "a\x80") << "an invalid byte stays itself";
  EXPECT_EQ(Utf8ToAnsi("a\xC0"), "a\xC0");
  EXPECT_EQ(AnsiToUtf8(Utf8ToAnsi("😀/替代翻译完成.txt")), "😀/替代翻译完成.txt");
}

}  // namespace
}  // namespace zantrel
