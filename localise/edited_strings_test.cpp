#include "localise/words.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace zantrel {
namespace {

TEST(EditedStringWords, SplitAtBlanksAndMarksAndEveryHanCharacter) {
  using enum WordKind;
  struct Case {
    const char* label;
    std::string_view text;  // UTF-8
    std::vector<std::pair<std::string_view, WordKind>> words;
  } cases[] = {
      {"English", " Open  the\tdoor ", {{"Open", kLetters}, {"the", kLetters}, {"door", kLetters}}},
      {"marks are words of their own",
       "e-mail, now!",
       {{"e", kLetters},
        {"-", kMark},
        {"mail", kLetters},
        {",", kMark},
        {"now", kLetters},
        {"!", kMark}}},
      {"a run of one mark is one mark",
       "Wait...!!",
       {{"Wait", kLetters}, {"...", kMark}, {"!!", kMark}}},
      {"digits belong to words",
       "Level10 {0}",
       {{"Level10", kLetters}, {"{", kMark}, {"0", kLetters}, {"}", kMark}}},
      {"every Han character", "打开门", {{"打", kHan}, {"开", kHan}, {"门", kHan}}},
      {"full-width marks and the ideographic space",
       "你好，世　界。",
       {{"你", kHan}, {"好", kHan}, {"，", kMark}, {"世", kHan}, {"界", kHan}, {"。", kMark}}},
      {"mixed", "按Enter键", {{"按", kHan}, {"Enter", kLetters}, {"键", kHan}}},
      {"kana as Han", "ゲーム", {{"ゲ", kHan}, {"ー", kHan}, {"ム", kHan}}},
      {"full-width letters", "ＡＢ１", {{"ＡＢ１", kLetters}}},
      {"Greek and Cyrillic letters", "αβ мир", {{"αβ", kLetters}, {"мир", kLetters}}},
      {"an escape keeps the next word whole",
       "Line\\nNext\\\\",
       {{"Line", kLetters}, {"\\n", kMark}, {"Next", kLetters}, {"\\\\", kMark}}},
      {"a byte that starts no character", "ab\x81", {{"ab", kLetters}, {"\x81", kMark}}},
      {"blanks only", " \r\n\t", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Text text = Utf8ToAnsi(c.text);
    std::vector<std::pair<std::string_view, WordKind>> words;
    for (const Word& w : SplitWords(text))
      words.emplace_back(std::string_view(text).substr(w.begin, w.end - w.begin), w.kind);
    std::vector<std::pair<Text, WordKind>> expected;
    for (const auto& [word, kind] : c.words)
      expected.emplace_back(Utf8ToAnsi(word), kind);
    ASSERT_EQ(words.size(), expected.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(words[i].first, expected[i].first) << i;
      EXPECT_EQ(words[i].second, expected[i].second) << i;
    }
  }
}

}  // namespace
}  // namespace zantrel
