/*
 * Tests SplitWords and WordDiff. Each case is written in UTF-8 and converted with Utf8ToAnsi, so
 * both functions see code-page bytes, as the boxes hold them. SplitWords returns half-open byte
 * ranges into the converted text, and each range has a kind. WordDiff compares words, not bytes: a
 * removed run is shown as [-…-] and an added run as {+…+}, and a run replaced by another shows as
 * the removal followed by the addition. A change of blanks alone shows no mark; the blanks come
 * from the new text.
 */
#include "localise/words.h"

#include <gtest/gtest.h>

#include "localise/word_diff.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

TEST(EditedStringWords, SplitAtBlanksAndMarksAndEveryHanCharacter) {
  using enum WordKind;
  // The cases set the rules: blanks, including the ideographic space, separate words but are never
  // words; a run of one mark is one word, while a different mark starts a new one; each Han or
  // kana character is a word of its own; full-width letters and digits join letter words; a
  // backslash and the character after it form one mark; and a byte that starts no character
  // becomes a mark by itself.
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
    // The expected words are converted the same way, so the comparison is between code-page bytes.
    const Text text = Utf8ToAnsi(c.text);
    std::vector<std::pair<std::string_view, WordKind>> words;
    for (const Word& w : SplitWords(text))
      words.emplace_back(std::string_view(text).substr(w.begin, w.end - w.begin), w.kind);
    std::vector<std::pair<Text, WordKind>> expected;
    for (const auto& [word, kind] : c.words)
      expected.emplace_back(Utf8ToAnsi(word), kind);
    // Stops the case on a count mismatch, before the loop below could index past the shorter list.
    ASSERT_EQ(words.size(), expected.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(words[i].first, expected[i].first) << i;
      EXPECT_EQ(words[i].second, expected[i].second) << i;
    }
  }
}

TEST(WordDiff, ShowsRemovedAndAddedWords) {
  struct Case {
    const char* label;
    std::string_view before;  // UTF-8
    std::string_view after;
    // The expected rendering, in UTF-8.
    std::string_view diff;
  } cases[] = {
      {"unchanged", "Open the door", "Open the door", "Open the door"},
      {"a change of blanks alone shows as none", "Open  the door", "Open the\tdoor",
       "Open the\tdoor"},
      {"added at the start", "door", "Open door", "{+Open+} door"},
      {"added in the middle", "Open the door", "Open the red door", "Open the {+red+} door"},
      {"added at the end", "Open the door", "Open the door now", "Open the door {+now+}"},
      {"removed at the start", "Please close the door", "close the door",
       "[-Please-] close the door"},
      {"removed in the middle", "Open the red door", "Open the door", "Open the [-red-] door"},
      {"removed at the end", "Open the door now", "Open the door", "Open the door [-now-]"},
      {"changed at the start", "Open the door", "Close the door", "[-Open-]{+Close+} the door"},
      {"changed in the middle", "the red door", "the blue door", "the [-red-]{+blue+} door"},
      {"changed at the end", "Open the door", "Open the gate", "Open the [-door-]{+gate+}"},
      {"letter case is a change", "Save game", "Save Game", "Save [-game-]{+Game+}"},
      {"a run of words replaced", "Open the door", "Close a window",
       "[-Open the door-]{+Close a window+}"},
      {"a word moved", "Max Health", "Health Max", "[-Max-] Health {+Max+}"},
      {"a mark changed", "Game saved.", "Game saved!", "Game saved[-.-]{+!+}"},
      {"a mark added", "Hello world", "Hello, world", "Hello{+,+} world"},
      {"Chinese: added", "打开门", "打开大门", "打开{+大+}门"},
      {"Chinese: removed at the start", "请打开门", "打开门", "[-请-]打开门"},
      {"Chinese: removed in the middle", "确定要退出吗", "确定退出吗", "确定[-要-]退出吗"},
      {"Chinese: changed at the end", "攻击力提升", "攻击力提高", "攻击力提[-升-]{+高+}"},
      {"Chinese: a mark added", "保存游戏", "保存游戏！", "保存游戏{+！+}"},
      {"mixed: added", "获得{0}金币", "获得了{0}金币", "获得{+了+}{0}金币"},
      {"mixed: changed", "按 Enter 继续", "按 Space 继续", "按 [-Enter-]{+Space+} 继续"},
      {"an escape stays whole", "Line\\nNext", "Line\\nNew", "Line\\n[-Next-]{+New+}"},
      {"from nothing", "", "New", "{+New+}"},
      {"to nothing", "Old", "", "[-Old-]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // WordDiff returns code-page bytes; they are converted back to UTF-8 to compare with the case.
    EXPECT_EQ(AnsiToUtf8(WordDiff(Utf8ToAnsi(c.before), Utf8ToAnsi(c.after))), c.diff);
  }
}

}  // namespace
}  // namespace zantrel
