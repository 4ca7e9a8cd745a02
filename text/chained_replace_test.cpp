/*
 * Checks that each pair sees the previous pair's output, that count limits each pair separately,
 * and that start and the case flag are honoured. Also checks that an empty find or empty text
 * changes nothing, and that byte sequences match only where a character begins.
 */
#include "text/chained_replace.h"

#include <gtest/gtest.h>

namespace zantrel {
namespace {

TEST(ChainedReplace, EachPairWorksOnThePreviousResult) {
  EXPECT_EQ(ChainedReplace("ab", {{"a", "b"}, {"b", "c"}}), "cc");
  // With count 1, the first pair makes "aabb" into "xabb", and the second makes that into "xayb".
  EXPECT_EQ(ChainedReplace("aabb", {{"a", "x"}, {"b", "y"}}, 1), "xayb") << "count is per pair";
  EXPECT_EQ(ChainedReplace("ABC", {{"b", "x"}}), "AxC");
  EXPECT_EQ(ChainedReplace("ABC", {{"b", "x"}}, std::nullopt, 1, true), "ABC");
  EXPECT_EQ(ChainedReplace("abc", {{"", "x"}}), "abc");
  EXPECT_EQ(ChainedReplace("abcabc", {{"c", "x"}}, std::nullopt, 4), "abcabx");
  // A start of 0 and a start of -3 both replace from the beginning, as 1 does.
  EXPECT_EQ(ChainedReplace("abcabc", {{"c", "x"}}, std::nullopt, 0), "abxabx");
  EXPECT_EQ(ChainedReplace("abcabc", {{"c", "x"}}, std::nullopt, -3), "abxabx");
  EXPECT_EQ(ChainedReplace("", {{"a", "x"}}), "");
}

TEST(ChainedReplace, FoldsFullWidthPunctuationOnCharacterBoundaries) {
  const auto fold = [](std::string_view text) {
    return ChainedReplace(
        text, {{"\xA1\xB0", "\""}, {"\xA1\xB1", "\""}, {"\xA1\xA3", "."}, {"\xA3\xAC", ","}});
  };
  // “你好”，。
  EXPECT_EQ(fold("\xA1\xB0\xC4\xE3\xBA\xC3\xA1\xB1\xA3\xAC\xA1\xA3"),
            "\x22\xC4\xE3\xBA\xC3\x22\x2C\x2E");
  // A1 B0 straddling two characters (B0 A1, B0 C4) is no quotation mark.
  EXPECT_EQ(fold("\xB0\xA1\xB0\xC4"), "\xB0\xA1\xB0\xC4");
}

}  // namespace
}  // namespace zantrel
