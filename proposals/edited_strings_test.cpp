/*
 * Tests the word splitting, the closeness measure, MatchEditedStrings and WordDiff, mostly as
 * tables of labelled cases. Each case is written in UTF-8 and converted with Utf8ToAnsi before the
 * code under test sees it, and SCOPED_TRACE names the case that failed. Two tests compare against
 * corpus files read through testing::ReadCorpusFile and skip when those files are absent.
 * AgreesWithMeasuringEveryPair still checks its generated samples before it skips.
 */
#include "proposals/edited_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <unordered_set>

#include "localise/testing/corpus.h"
#include "localise/testing/workloads.h"
#include "proposals/testing/edited_strings_pairwise.h"
#include "proposals/testing/string_edits.h"
#include "proposals/word_diff.h"
#include "proposals/words.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

using Proposals = std::vector<std::optional<std::size_t>>;
// Stands for "no proposal" in the expected vectors, so that a table reads {kNothing, 1}.
constexpr std::nullopt_t kNothing = std::nullopt;

// Converts each UTF-8 literal with Utf8ToAnsi, so that the case tables stay readable while
// MatchEditedStrings receives Text.
std::vector<Text> Ansi(const std::vector<std::string_view>& utf8) {
  std::vector<Text> texts;
  for (std::string_view s : utf8)
    texts.push_back(Utf8ToAnsi(s));
  return texts;
}

TEST(EditedStringWords, SplitAtBlanksAndMarksAndEveryHanCharacter) {
  using enum WordKind;
  struct Case {
    const char* label;
    // The expected words are UTF-8 too and are converted the same way, so both sides are compared
    // as Text.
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
  // Each word's text is cut from the converted Text by its begin and end offsets, so these offsets
  // index the Text and not the UTF-8 literal.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Text text = Utf8ToAnsi(c.text);
    std::vector<std::pair<std::string_view, WordKind>> words;
    for (const Word& w : SplitWords(text))
      words.emplace_back(std::string_view(text).substr(w.begin, w.end - w.begin), w.kind);
    std::vector<std::pair<Text, WordKind>> expected;
    for (const auto& [word, kind] : c.words)
      expected.emplace_back(Utf8ToAnsi(word), kind);
    // ASSERT stops the whole test on a count mismatch; it does not stop only this case, and the
    // loop below never indexes past either list.
    ASSERT_EQ(words.size(), expected.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
      // The streamed index tells which word differs within the traced case.
      EXPECT_EQ(words[i].first, expected[i].first) << i;
      EXPECT_EQ(words[i].second, expected[i].second) << i;
    }
  }
}

// A few anchors of the measure, each for one of its rules.
TEST(EditedStringCloseness, WeighsTheWordsKept) {
  // The expected values follow EditCloseness's rules: "打开门" (3) against "打开大门" (4) keeps the three
  // shared characters in both counts, so (3 + 3) / 7.
  struct Case {
    const char* label;
    std::string_view original;
    std::string_view candidate;
    double closeness;
  } cases[] = {
      {"the same words", "Open the door", "Open the door", 1.0},
      {"blanks weigh nothing", "Open the door", " Open  the door", 1.0},
      {"nothing kept", "Sword", "Shield", 0.0},
      // max 3 + health 6: in order only health is kept, in any order both.
      {"a moved word costs half its weight", "Max Health", "Health Max", (6 + 9) / 18.0},
      {"a word in another case weighs a quarter less", "OK", "ok", (1.75 + 1.75) / 4},
      {"a slip weighs the letters in common", "Recieve", "Receive", (6 + 6) / 14.0},
      {"a letter dropped", "Receve", "Receive", (6 + 6) / 13.0},
      {"three-letter words take no slips", "Yes", "Yet", 0.0},
      {"nor do numbers", "1000", "10000", 0.0},
      {"a Han character weighs one", "打开门", "打开大门", (3 + 3) / 7.0},
      {"one shape, other words", "增加攻击力", "增加防御力", (3 + 3) / 10.0},
      {"marks alone keep nothing", "(OK)", "(否)", 0.0},
  };
  // Value divides quarter characters, for example 60 / 72 for the moved word. That rounds to the
  // same double as (6 + 9) / 18.0, so the near-exact comparison holds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_DOUBLE_EQ(MeasureEditCloseness(Utf8ToAnsi(c.original), Utf8ToAnsi(c.candidate)).Value(),
                     c.closeness);
  }
}

// The threshold is 0.65. "Open the door" (11) against "Open the red door" (14) keeps 11 twice, 22
// / 25 = 0.88, while "Sword of Fire" against "Shield of Ice" keeps only "of", 4 / 22.
TEST(MatchEditedStrings, ProposesTheEditedFormAndNothingForTheRest) {
  struct Case {
    const char* label;
    std::vector<std::string_view> originals;  // UTF-8
    std::vector<std::string_view> candidates;
    // One entry per original, holding the candidate index or kNothing, compared whole against the
    // result.
    Proposals proposals;
  } cases[] = {
      {"a typo fixed in a one-word string", {"Recieve"}, {"Remove", "Receive"}, {1}},
      {"typos fixed in a sentence",
       {"Click teh button to contineu"},
       {"Click the button to continue"},
       {0}},
      {"a word added", {"Open the door"}, {"Close the window", "Open the red door"}, {1}},
      {"a word dropped", {"Open the red door"}, {"Open the door"}, {0}},
      {"a word moved", {"Max Health"}, {"Health Max"}, {0}},
      {"a word moved in a sentence",
       {"Press any key to continue now"},
       {"Now press any key to continue"},
       {0}},
      {"punctuation changed",
       {"Game saved.", "Hello world"},
       {"Hello, world", "Game saved!"},
       {1, 0}},
      {"letter case changed", {"Save Game"}, {"Save game"}, {0}},
      {"a Han character added", {"打开门"}, {"打开大门"}, {0}},
      {"a Han character dropped", {"确定要退出吗"}, {"确定退出吗"}, {0}},
      {"a wrong Han character fixed", {"攻击力提升"}, {"攻击力提高"}, {0}},
      {"a Chinese word moved", {"当前没有存档"}, {"没有当前存档"}, {0}},
      {"a Chinese mark added", {"保存游戏失败"}, {"保存游戏失败！"}, {0}},
      {"mixed", {"获得{0}金币", "按Enter键继续"}, {"按Enter键继续。", "获得了{0}金币"}, {1, 0}},
      {"a string removed and an unrelated one of the same shape added",
       {"Sword of Fire"},
       {"Shield of Ice"},
       {kNothing}},
      {"a removed string beside an edited one",
       {"Sword of Fire", "Open the door"},
       {"Shield of Ice", "Open the doors"},
       {kNothing, 1}},
      {"the closer original wins",
       {"Open the door", "Open the red door"},
       {"Open the red door now"},
       {kNothing, 0}},
      {"a tie goes to the earlier original",
       {"Save the game", "Load the game"},
       {"the game"},
       {0, kNothing}},
      {"a tie goes to the earlier original, whatever its text",
       {"Load the game", "Save the game"},
       {"the game"},
       {0, kNothing}},
      {"a tie between candidates goes to the earlier one",
       {"Open the door"},
       {"Open the red door", "Open the old door"},
       {0}},
      {"the original that loses a candidate takes its next best",
       {"Open the door", "Open the red door"},
       {"Open the red door!", "Open this door"},
       {1, 0}},
      {"short strings: a letter changed", {"OK", "Yes"}, {"On", "Yet"}, {kNothing, kNothing}},
      {"short strings: case and a mark", {"OK", "Exit"}, {"Exit!", "Ok"}, {1, 0}},
      {"a short string with a letter added", {"Exit"}, {"Exits"}, {0}},
      {"a slip in the same letter case is closer than one in another",
       {"migrator", "Migrator"},
       {"Migator"},
       {kNothing, 0}},
      {"an identical string beats its near forms",
       {"Start"},
       {"Stat", "Start!", "start", "Start"},
       {3}},
      {"nothing close",
       {"Inventory is full", "打开门"},
       {"Quest completed", "New day", "full", "关闭窗口"},
       {kNothing, kNothing}},
      {"empty and blank strings get nothing", {"", " \t"}, {"", " "}, {kNothing, kNothing}},
      {"no candidates", {"Open"}, {}, {kNothing}},
  };
  // In "the closer original wins", the candidate (17) scores 22 / 28 with the first original and
  // 28 / 31 with the second. The second takes it, and the first, having no other candidate, gets
  // nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<Text> originals = Ansi(c.originals);
    const std::vector<Text> candidates = Ansi(c.candidates);
    EXPECT_EQ(MatchEditedStrings(originals, candidates), c.proposals);
  }
}

// A run of code that the quote pairing swept together is no edited string, however close.
TEST(MatchEditedStrings, LeavesStringsTooLongToBeEdited) {
  // Appends numbered words until the text exceeds kLongestEditedString. The two long strings then
  // differ only in their last word, so without the length limit they would surely pair.
  Text words;
  while (words.size() <= kLongestEditedString)
    words += "word" + std::to_string(words.size()) + " ";
  const std::vector<Text> originals = {words + "end", "Open the door"};
  const std::vector<Text> candidates = {words + "stop", "Open the red door"};
  // The long candidate at index 0 is left to nobody, and the short pair still matches.
  EXPECT_EQ(MatchEditedStrings(originals, candidates), (Proposals{kNothing, 1}));
}

// The index must find every pair that measuring all of them finds, and hand them out the same
// way: on generated mods, whose few words make close pairs and ties everywhere, and on samples of
// the real ones.
TEST(MatchEditedStrings, AgreesWithMeasuringEveryPair) {
  struct Sample {
    std::string label;
    std::vector<Text> strings;
    std::vector<Text> added;
  };
  std::vector<Sample> samples;
  // Two generated samples, each with added strings taken from a generation under another seed
  // (seed + 10) and passed through testing::Unrelated with the sample's own strings.
  for (std::uint32_t seed : {1u, 2u}) {
    samples.push_back({"generated mod " + std::to_string(seed),
                       testing::ListedStrings(testing::GenerateModSource(80'000, seed)),
                       {}});
    samples.back().added =
        testing::Unrelated(samples.back().strings,
                           testing::ListedStrings(testing::GenerateModSource(60'000, seed + 10)));
  }
  const std::optional<std::string> taiwu = testing::ReadCorpusFile("taiwu-mods.cs");
  const std::optional<std::string> stardew = testing::ReadCorpusFile("stardew-mods.cs");
  if (taiwu && stardew) {
    std::vector<Text> chinese = testing::ListedStrings(Utf8ToAnsi(*taiwu));
    std::vector<Text> english = testing::ListedStrings(Utf8ToAnsi(*stardew));
    // At most 300 strings of each corpus are used.
    chinese.resize(std::min<std::size_t>(chinese.size(), 300));
    english.resize(std::min<std::size_t>(english.size(), 300));
    samples.push_back({"real mods", chinese, testing::Unrelated(chinese, english)});
  }
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.label);
    // The same update feeds both the index and the pairwise reference, so any difference comes
    // from the matching alone.
    const testing::ModUpdate update = testing::SimulateModUpdate(sample.strings, sample.added, 7);
    const Proposals indexed = MatchEditedStrings(update.originals, update.candidates);
    EXPECT_EQ(indexed, testing::MatchEditedStringsPairwise(update.originals, update.candidates));
    // Guards against a vacuous agreement where both sides propose nothing.
    EXPECT_GT(std::count_if(indexed.begin(), indexed.end(), [](const auto& p) { return p; }), 0);
  }
  // The skip comes after the loop, so the generated samples have already been checked when the
  // corpus is absent.
  if (!taiwu || !stardew)
    GTEST_SKIP() << "THE REAL MODS ARE MISSING: checked on generated mods only";
}

// An update of each real mod, generated from the strings a translator lists: a third edited, a
// tenth removed, the other mod's unrelated strings added. Nearly every edited string must get its
// edited form, and nearly no removed one anything.
TEST(EditedStringsOnRealMods, FindTheEditedFormsAndLeaveRemovedStringsAlone) {
  const std::optional<std::string> taiwu = testing::ReadCorpusFile("taiwu-mods.cs");
  const std::optional<std::string> stardew = testing::ReadCorpusFile("stardew-mods.cs");
  if (!taiwu || !stardew)
    GTEST_SKIP() << "THE REAL MODS ARE MISSING";
  const std::vector<Text> listed[] = {testing::ListedStrings(Utf8ToAnsi(*taiwu)),
                                      testing::ListedStrings(Utf8ToAnsi(*stardew))};
  const char* names[] = {"taiwu-mods", "stardew-mods"};
  for (std::size_t mod = 0; mod < 2; ++mod) {
    SCOPED_TRACE(names[mod]);
    const testing::ModUpdate update = testing::SimulateModUpdate(
        listed[mod], testing::Unrelated(listed[mod], listed[1 - mod]), 20 + std::uint32_t(mod));
    const Proposals proposals = MatchEditedStrings(update.originals, update.candidates);
    ASSERT_EQ(proposals.size(), update.originals.size());
    std::size_t edited = 0, right = 0, wrong = 0, removed = 0, removedProposed = 0;
    // Keyed by StringEditName, with the count proposed right first and the count of that kind of
    // edit second.
    std::map<std::string, std::pair<std::size_t, std::size_t>> byEdit;  // right, of
    for (std::size_t o = 0; o < proposals.size(); ++o) {
      if (proposals[o]) {
        // A proposal must index an existing candidate.
        EXPECT_LT(*proposals[o], update.candidates.size());
      }
      // An original without editedInto counts as removed, and edits[o] is dereferenced only past
      // this point, for edited originals.
      if (!update.editedInto[o]) {
        ++removed;
        removedProposed += proposals[o] ? 1u : 0u;
        continue;
      }
      ++edited;
      auto& [kindRight, kindOf] = byEdit[testing::StringEditName(*update.edits[o])];
      ++kindOf;
      // Only the exact edited form counts as right. Any other candidate is wrong, and no proposal
      // counts as none, which is the edited - right - wrong printed below.
      if (proposals[o] == update.editedInto[o]) {
        ++right;
        ++kindRight;
      } else if (proposals[o]) {
        ++wrong;
      }
    }
    std::cout << names[mod] << ": " << update.originals.size() << " stale strings against "
              << update.candidates.size() << " candidates; " << right << " of " << edited
              << " edited strings proposed right (" << wrong << " wrong, " << edited - right - wrong
              << " none;";
    for (const auto& [kind, counts] : byEdit)
      std::cout << " " << kind << " " << counts.first << "/" << counts.second;
    std::cout << "), " << removedProposed << " of " << removed
              << " removed strings given a proposal\n";
    // Integer form of "at least 95% right": with 200 edited strings, 4000 >= 3800 needs right >=
    // 190.
    EXPECT_GE(20 * right, 19 * edited);
    // At most 5% of removed strings may get a proposal, or else a single one: with 15 removed
    // strings and 1 proposal, 20 > 15 fails the first test but the second passes.
    EXPECT_TRUE(20 * removedProposed <= removed || removedProposed <= 1)
        << removedProposed << " of " << removed;
  }
}

// Expected diffs mark removed words as [-...-] and added words as {+...+}. A change shows the
// removal before the addition, and a run of neighbouring changed words is grouped into one bracket
// pair.
TEST(WordDiff, ShowsRemovedAndAddedWords) {
  struct Case {
    const char* label;
    std::string_view before;  // UTF-8
    std::string_view after;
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
    // The diff is converted back to UTF-8 so that it can be compared with the literal; a change of
    // blanks alone yields the after text unmarked.
    EXPECT_EQ(AnsiToUtf8(WordDiff(Utf8ToAnsi(c.before), Utf8ToAnsi(c.after))), c.diff);
  }
}

}  // namespace
}  // namespace zantrel
