// The crossing beside the system's own code page 936, which a user's other programs read files
// with. It is GBK with the euro at 0x80, not GB18030: where the two read one- and two-byte codes
// apart, the crossing keeps GB18030's reading. These are the codes that a program reading a file
// written here through code page 936 shows differently.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "text/code_page.h"

namespace zantrel {
namespace {

// What code page 936 reads `bytes` as, or nothing when it reads them as no character.
std::u16string Windows936(const std::string& bytes) {
  wchar_t out[4];
  const int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), out, 4);
  return n <= 0 ? std::u16string() : std::u16string(out, out + n);
}

bool IsPrivateUse(const std::u16string& s) {
  return s.size() == 1 && s[0] >= 0xE000 && s[0] <= 0xF8FF;
}

TEST(CodePageWindows, Differs936OnlyWhereGb18030GaveCodesACharacter) {
  // Code (bytes first byte highest) -> (the crossing's reading, code page 936's).
  std::map<std::uint32_t, std::pair<std::u16string, std::u16string>> differences;
  const auto compare = [&](std::uint32_t code, const std::string& bytes) {
    const std::u16string ours = AnsiToUtf16(bytes);
    if (const std::u16string windows = Windows936(bytes); !windows.empty() && windows != ours)
      differences[code] = {ours, windows};
  };
  for (std::uint32_t b = 0x80; b <= 0xFF; ++b)
    compare(b, std::string(1, static_cast<char>(b)));
  for (std::uint32_t lead = 0x81; lead <= 0xFE; ++lead) {
    for (std::uint32_t trail = 0x40; trail <= 0xFE; ++trail)
      compare(lead << 8 | trail, {static_cast<char>(lead), static_cast<char>(trail)});
  }

  // A lone 0x80 is no character in GB18030, and the crossing keeps the byte; 936 reads it as €.
  ASSERT_TRUE(differences.contains(0x80));
  EXPECT_EQ(differences[0x80], std::make_pair(std::u16string(u"\xDC80"), std::u16string(u"€")));
  differences.erase(0x80);

  // The two-byte codes GB18030 gave characters (€ among them) that 936 reads as private use,
  // less those whose private-use reading the crossing keeps, as the 2005 mapping does.
  const std::pair<std::uint32_t, std::uint32_t> kGb18030Codes[] = {
      {0xA2E3, 0xA2E3}, {0xA8BC, 0xA8BC}, {0xA8BF, 0xA8BF}, {0xA989, 0xA995}, {0xFE50, 0xFE9F}};
  const std::set<std::uint32_t> kKeptPrivateUse = {0xFE51, 0xFE52, 0xFE53, 0xFE59, 0xFE61,
                                                   0xFE66, 0xFE67, 0xFE6C, 0xFE6D, 0xFE76,
                                                   0xFE7E, 0xFE90, 0xFE91};
  std::set<std::uint32_t> expected;
  for (const auto& [first, last] : kGb18030Codes) {
    for (std::uint32_t code = first; code <= last; ++code) {
      if ((code & 0xFF) != 0x7F && !kKeptPrivateUse.contains(code))
        expected.insert(code);
    }
  }
  std::set<std::uint32_t> codes;
  for (const auto& [code, readings] : differences) {
    codes.insert(code);
    const auto& [ours, windows] = readings;
    EXPECT_TRUE(IsPrivateUse(windows) && ours.size() == 1 && !IsPrivateUse(ours))
        << std::hex << code << " reads as " << static_cast<unsigned>(ours[0]) << " here and "
        << static_cast<unsigned>(windows[0]) << " under 936";
  }
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(differences[0xA2E3].first, u"€");
}

}  // namespace
}  // namespace zantrel
