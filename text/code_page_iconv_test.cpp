// The crossing beside the C library's converter, which only the POSIX build has.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/code_page.h"

namespace zantrel {
namespace {

// Reads bytes through the converter; nothing where it fails.
class Converter {
 public:
  Converter() : m_converter(iconv_open("UTF-32LE", "GB18030")) {}
  ~Converter() {
    if (opened())
      iconv_close(m_converter);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  [[nodiscard]] bool opened() const { return m_converter != reinterpret_cast<iconv_t>(-1); }

  std::u32string Read(std::string in) const {
    std::u32string out(in.size(), U'\0');
    char* inAt = in.data();
    std::size_t inLeft = in.size();
    auto* outAt = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size() * 4;
    iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(m_converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1))
      return {};
    out.resize(out.size() - outLeft / 4);
    return out;
  }

 private:
  iconv_t m_converter;
};

// The converter reads every four-byte code as we do where it reads one at all, and fails only on
// the codes of the characters later versions gave two-byte codes.
TEST(CodePage, FourByteCodesReadAsTheCLibraryReadsThem) {
  const Converter converter;
  ASSERT_TRUE(converter.opened());
  std::vector<char32_t> unread;
  for (int b1 = 0x81; b1 <= 0x84; ++b1)
    for (int b2 = 0x30; b2 <= 0x39; ++b2)
      for (int b3 = 0x81; b3 <= 0xFE; ++b3)
        for (int b4 = 0x30; b4 <= 0x39; ++b4) {
          const std::string ansi{static_cast<char>(b1), static_cast<char>(b2),
                                 static_cast<char>(b3), static_cast<char>(b4)};
          if (ansi > "\x84\x31\xA4\x39")
            continue;
          const std::u16string ours = AnsiToUtf16(ansi);
          const std::u32string theirs = converter.Read(ansi);
          if (theirs.empty())
            unread.push_back(ours[0]);
          else
            ASSERT_EQ(theirs, std::u32string(1, ours[0])) << "read as another character";
        }
  for (char32_t cp : unread)
    EXPECT_TRUE((cp >= 0xFE10 && cp <= 0xFE19) || (cp >= 0x9FB4 && cp <= 0x9FBB))
        << static_cast<std::uint32_t>(cp);

  std::u16string supplementary;
  for (char32_t cp = 0x10000; cp <= 0x10FFFF; ++cp) {
    supplementary += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    supplementary += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  }
  const std::u32string theirs = converter.Read(Utf16ToAnsi(supplementary));
  ASSERT_EQ(theirs.size(), 0x100000u);
  for (char32_t cp = 0x10000; cp <= 0x10FFFF; ++cp)
    ASSERT_EQ(theirs[cp - 0x10000], cp);
}

}  // namespace
}  // namespace zantrel
