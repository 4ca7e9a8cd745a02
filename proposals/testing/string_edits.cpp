/*
 * Builds test data for matching edited strings. ListedStrings picks readable quoted strings from a
 * source, and Unrelated drops added strings whose word key equals an original's. EditString
 * applies one random edit through Editor, retrying when the result equals the input.
 * SimulateModUpdate drives one seeded generator through every step, so a seed always gives the
 * same update. It rolls each string's fate, edits some into strings neither source held, and
 * spreads the added strings among the edited forms.
 */
#include "proposals/testing/string_edits.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "localise/testing/workloads.h"
#include "proposals/words.h"
#include "text/code_page.h"

namespace zantrel::testing {
namespace {

// Common words that WordAdded puts beside a word of letters, with a blank between.
constexpr std::string_view kEnglishWords[] = {"new",      "all",  "your",  "more", "current",
                                              "selected", "now",  "again", "also", "each",
                                              "other",    "this", "first", "the"};
constexpr std::string_view kChineseWords[] = {"新", "所有", "当前", "已", "再",   "也",
                                              "不", "都",   "请",   "该", "全部", "自动"};
// Han characters that Typo puts in place of a Han word; GetPools cuts the converted string every
// two bytes, so each character must convert to exactly two bytes.
constexpr std::string_view kWrongCharacters =
    "的一是在不了有和人这中大为上个我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子"
    "说产种面而方后多定行学法所民得经";
constexpr std::string_view kEnglishMarks[] = {".", "!", "?", ":", ";", "..."};
constexpr std::string_view kChineseMarks[] = {"。", "！", "？", "：", "；", "……"};

// The Chinese tables converted once into the code page, because Editor compares and splices bytes
// of code-page text.
struct Pools {
  std::vector<Text> chineseWords;
  std::vector<Text> wrongCharacters;
  std::vector<Text> chineseMarks;
  Text chineseComma;
};

const Pools& GetPools() {
  // A function-local static, built on the first call only; the language makes that initialisation
  // thread-safe.
  static const Pools pools = [] {
    Pools p;
    for (std::string_view word : kChineseWords)
      p.chineseWords.push_back(Utf8ToAnsi(word));
    const Text wrong = Utf8ToAnsi(kWrongCharacters);
    for (std::size_t i = 0; i < wrong.size(); i += 2)
      p.wrongCharacters.push_back(wrong.substr(i, 2));
    for (std::string_view mark : kChineseMarks)
      p.chineseMarks.push_back(Utf8ToAnsi(mark));
    p.chineseComma = Utf8ToAnsi("，");
    return p;
  }();
  return pools;
}

// True when no byte is a lead byte and at least one is a letter; c | 0x20 maps uppercase ASCII
// onto lowercase, so 'Q' (0x51) tests as 'q' (0x71). Typo edits bytes one at a time, so it takes
// only such words.
bool IsAsciiWord(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return !IsLeadByte(c); }) &&
         std::any_of(word.begin(), word.end(),
                     [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
}

// Splits the text into words once and keeps the indices of Han and letter words; each edit builds
// a new string from byte offsets into the text, which must outlive the editor, as must rng.
class Editor {
 public:
  Editor(std::string_view text, std::mt19937& rng)
      : text_(text), words_(SplitWords(text)), rng_(rng) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (words_[i].kind == WordKind::kHan)
        han_.push_back(i);
      else if (words_[i].kind == WordKind::kLetters)
        letters_.push_back(i);
    }
  }

  std::optional<Text> Apply(StringEdit edit) {
    switch (edit) {
      case StringEdit::kTypo:
        return Typo();
      case StringEdit::kWordAdded:
        return WordAdded();
      case StringEdit::kWordDropped:
        return WordDropped();
      case StringEdit::kWordMoved:
        return WordMoved();
      case StringEdit::kPunctuation:
        return Punctuation();
    }
    return std::nullopt;
  }

 private:
  // A number in [0, n) by modulo; n must not be zero.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
  template <class List>
  const auto& Pick(const List& list) {
    return list[Below(std::size(list))];
  }

  std::string_view WordText(std::size_t i) const {
    return text_.substr(words_[i].begin, words_[i].end - words_[i].begin);
  }
  // The text with bytes [begin, end) replaced; begin == end inserts at that offset.
  Text Replaced(std::size_t begin, std::size_t end, std::string_view with) const {
    return Text(text_.substr(0, begin)).append(with).append(text_.substr(end));
  }
  // Word i taken out with the blanks after it (or, for the last word, before it).
  Text WithoutWord(std::size_t i) const {
    // In "save all now", dropping "all" (bytes 5 to 8) extends end to 9, leaving "save now";
    // dropping the last word "now" moves begin back to 8, leaving "save all".
    std::size_t begin = words_[i].begin;
    std::size_t end = words_[i].end;
    if (i + 1 < words_.size() && words_[i + 1].begin > end)
      end = words_[i + 1].begin;
    else if (i > 0 && words_[i - 1].end < begin)
      begin = words_[i - 1].end;
    return Replaced(begin, end, "");
  }

  // A typo needs a word long enough to stay recognisable: in a word of two or three letters, or
  // a Chinese string of two characters, one letter or character changed makes another word.
  std::optional<Text> Typo() {
    // With three or more Han words, one becomes a different pool character; a string with any Han
    // word never gets a letter typo.
    if (han_.size() >= 3) {
      const std::size_t i = Pick(han_);
      std::string_view wrong;
      do
        wrong = Pick(GetPools().wrongCharacters);
      while (wrong == WordText(i));
      return Replaced(words_[i].begin, words_[i].end, wrong);
    }
    if (!han_.empty())
      return std::nullopt;
    std::vector<std::size_t> choices;
    for (const std::size_t i : letters_) {
      if (words_[i].characters >= 4 && IsAsciiWord(WordText(i)))
        choices.push_back(i);
    }
    if (choices.empty())
      return std::nullopt;
    const std::size_t i = Pick(choices);
    std::string word(WordText(i));
    // The chosen word has at least four single-byte characters. Case 0 clamps at so that at + 1
    // stays inside the word: at 3 in "save" becomes 2, giving "saev". Default doubles a letter: at
    // 1 gives "saave".
    std::size_t at = Below(word.size());
    switch (Below(4)) {
      case 0:
        at = std::min(at, word.size() - 2);
        std::swap(word[at], word[at + 1]);
        break;
      case 1: {
        // An uppercase letter is replaced by an uppercase one and any other byte by a lowercase
        // one; the letter drawn can be the same one, which EditString retries.
        const char base = (word[at] >= 'A' && word[at] <= 'Z') ? 'A' : 'a';
        word[at] = static_cast<char>(base + static_cast<char>(Below(26)));
        break;
      }
      case 2:
        word.erase(at, 1);
        break;
      default:
        word.insert(at, 1, word[at]);
        break;
    }
    return Replaced(words_[i].begin, words_[i].end, word);
  }

  // Chinese writes its words without blanks, so a character added beside a lone character, or
  // one dropped from a two-character word, makes another word rather than editing a string.
  std::optional<Text> WordAdded() {
    // Otherwise a common Chinese word goes directly before or after a random Han word, with no
    // blank.
    if (han_.size() == 1)
      return std::nullopt;
    if (!han_.empty()) {
      const Word& at = words_[Pick(han_)];
      const std::size_t where = Below(2) == 0 ? at.begin : at.end;
      return Replaced(where, where, Pick(GetPools().chineseWords));
    }
    if (letters_.empty())
      return std::nullopt;
    const Word& at = words_[Pick(letters_)];
    const std::string_view word = Pick(kEnglishWords);
    if (Below(2) == 0)
      return Replaced(at.begin, at.begin, Text(word) + " ");
    return Replaced(at.end, at.end, " " + Text(word));
  }

  std::optional<Text> WordDropped() {
    if (han_.size() >= 3) {
      // One Han word is cut out. With four or more, a third of the time the next Han word goes too
      // when it is the very next word: han_ {2, 3} cuts both.
      const std::size_t k = Below(han_.size());
      std::size_t end = words_[han_[k]].end;
      // Now and then a two-character word.
      if (han_.size() >= 4 && k + 1 < han_.size() && han_[k + 1] == han_[k] + 1 && Below(3) == 0)
        end = words_[han_[k + 1]].end;
      return Replaced(words_[han_[k]].begin, end, "");
    }
    // Strings of letters need two words, so that one is left.
    if (letters_.size() < 2)
      return std::nullopt;
    return WithoutWord(Pick(letters_));
  }

  std::optional<Text> WordMoved() {
    if (han_.size() >= 3) {
      // The rest is split again because the offsets in words_ no longer hold once the piece is cut
      // out. The piece can land back where it was, which EditString retries.
      const std::size_t moved = Pick(han_);
      const Text piece(WordText(moved));
      const Text rest = Replaced(words_[moved].begin, words_[moved].end, "");
      std::vector<Word> restWords = SplitWords(rest);
      std::erase_if(restWords, [](const Word& w) { return w.kind != WordKind::kHan; });
      const Word& at = Pick(restWords);
      const std::size_t where = Below(2) == 0 ? at.begin : at.end;
      return Text(rest).insert(where, piece);
    }
    if (letters_.size() < 2)
      return std::nullopt;
    const std::size_t i = Pick(letters_);
    const Text piece(WordText(i));
    // WithoutWord takes a blank with the word, and the insert below adds one back on the side
    // where the piece goes.
    const Text rest = WithoutWord(i);
    std::vector<Word> restWords = SplitWords(rest);
    std::erase_if(restWords, [](const Word& w) { return w.kind != WordKind::kLetters; });
    const Word& at = Pick(restWords);
    if (Below(2) == 0)
      return Text(rest).insert(at.begin, piece + " ");
    return Text(rest).insert(at.end, " " + piece);
  }

  std::optional<Text> Punctuation() {
    if (words_.empty())
      return std::nullopt;
    // The mark set follows the script: Chinese marks when any Han word exists, English ones
    // otherwise.
    const bool chinese = !han_.empty();
    std::vector<std::string_view> marks;
    if (chinese) {
      for (const Text& mark : GetPools().chineseMarks)
        marks.push_back(mark);
    } else {
      marks.assign(std::begin(kEnglishMarks), std::end(kEnglishMarks));
    }
    const Word& last = words_.back();
    const std::string_view lastText = WordText(words_.size() - 1);
    // A final mark that is in neither table counts as no final mark, and a new mark is then added
    // after it.
    const bool endsInMark =
        last.kind == WordKind::kMark &&
        (std::find(std::begin(kEnglishMarks), std::end(kEnglishMarks), lastText) !=
             std::end(kEnglishMarks) ||
         std::find(GetPools().chineseMarks.begin(), GetPools().chineseMarks.end(), lastText) !=
             GetPools().chineseMarks.end());
    // A known final mark is dropped half the time, or else changed to a different mark from the
    // string's script table.
    if (endsInMark) {
      if (Below(2) == 0)
        return Replaced(last.begin, last.end, "");
      std::string_view other;
      do
        other = Pick(marks);
      while (other == lastText);
      return Replaced(last.begin, last.end, other);
    }
    // A comma goes only between two adjacent non-mark words, such as after "Save" in "Save all";
    // when no such place exists, or half the time, a final mark is appended instead.
    std::vector<std::size_t> beforeAComma;
    for (std::size_t i = 0; i + 1 < words_.size(); ++i) {
      if (words_[i].kind != WordKind::kMark && words_[i + 1].kind != WordKind::kMark)
        beforeAComma.push_back(i);
    }
    if (beforeAComma.empty() || Below(2) == 0)
      return Replaced(last.end, last.end, Pick(marks));
    const std::size_t i = Pick(beforeAComma);
    return Replaced(words_[i].end, words_[i].end, chinese ? GetPools().chineseComma : ",");
  }

  std::string_view text_;
  std::vector<Word> words_;
  std::mt19937& rng_;
  std::vector<std::size_t> han_;
  std::vector<std::size_t> letters_;
};

// The words of a string in lower case, without blanks and marks.
Text SameWordsKey(std::string_view s) {
  Text key;
  // Non-mark words only, each ended by a newline, so "Save All!" and "save  all" give the same
  // key.
  for (const Word& w : SplitWords(s)) {
    if (w.kind == WordKind::kMark)
      continue;
    for (std::size_t i = w.begin; i < w.end; i = NextCharacter(s, i)) {
      key += static_cast<char>(FoldCase(static_cast<unsigned char>(s[i])));
      // FoldCase is applied to the first byte of each character only; the trail byte of a
      // double-byte character is copied as it is.
      if (i + 1 < w.end && IsLeadByte(s[i]))
        key += s[i + 1];
    }
    key += '\n';
  }
  return key;
}

}  // namespace

std::vector<Text> ListedStrings(std::string_view source) {
  std::vector<Text> strings;
  std::unordered_set<std::string_view> seen;
  for (std::string_view s : testing::QuotedStrings(source)) {
    const std::vector<Word> words = SplitWords(s);
    bool text = false;
    for (std::size_t i = 0; i < words.size() && !text; ++i) {
      // A gap between consecutive letter words means some bytes lie between them that belong to no
      // word.
      text = words[i].kind == WordKind::kHan ||
             (i + 1 < words.size() && words[i].kind == WordKind::kLetters &&
              words[i + 1].kind == WordKind::kLetters && words[i + 1].begin > words[i].end);
    }
    if (text && seen.insert(s).second)
      strings.emplace_back(s);
  }
  return strings;
}

// Others are kept in their order, and duplicates among them are all kept when their key matches
// none of the strings' keys.
std::vector<Text> Unrelated(const std::vector<Text>& strings, const std::vector<Text>& others) {
  std::unordered_set<Text> known;
  for (const Text& s : strings)
    known.insert(SameWordsKey(s));
  std::vector<Text> rest;
  for (const Text& s : others) {
    if (!known.contains(SameWordsKey(s)))
      rest.push_back(s);
  }
  return rest;
}

const char* StringEditName(StringEdit edit) {
  switch (edit) {
    case StringEdit::kTypo:
      return "typo";
    case StringEdit::kWordAdded:
      return "word added";
    case StringEdit::kWordDropped:
      return "word dropped";
    case StringEdit::kWordMoved:
      return "word moved";
    case StringEdit::kPunctuation:
      return "punctuation";
  }
  return "?";
}

// Each try builds a new Editor on the same rng, so it draws new numbers. A kind with no room for
// an edit gives up at once, while an edit that only reproduced the text is tried again, up to
// eight times.
std::optional<Text> EditString(std::string_view text, StringEdit edit, std::mt19937& rng) {
  // A move can put the word back where it was, a changed letter can be the same letter.
  for (int attempt = 0; attempt < 8; ++attempt) {
    Editor editor(text, rng);
    std::optional<Text> edited = editor.Apply(edit);
    if (!edited)
      return std::nullopt;
    if (*edited != text)
      return edited;
  }
  return std::nullopt;
}

ModUpdate SimulateModUpdate(std::span<const Text> strings, std::span<const Text> added,
                            std::uint32_t seed) {
  std::mt19937 rng(seed);
  // Holding both sources, and each edited form as it is accepted, taken ensures that no edited
  // form equals an existing string or another edited form.
  std::unordered_set<Text> taken(strings.begin(), strings.end());
  taken.insert(added.begin(), added.end());
  enum class Fate { kUnchanged, kEdited, kRemoved };
  std::vector<Fate> fates(strings.size(), Fate::kUnchanged);
  std::vector<Text> editedForms(strings.size());
  std::vector<StringEdit> editKinds(strings.size(), StringEdit::kTypo);
  for (std::size_t i = 0; i < strings.size(); ++i) {
    const auto roll = rng() % 30;  // 10 in 30 edited, 3 removed
    if (roll >= 13)
      continue;
    if (roll >= 10) {
      fates[i] = Fate::kRemoved;
      continue;
    }
    // The kinds are tried in shuffled order until one gives a fresh string; when none does, the
    // string stays unchanged although its roll chose an edit.
    std::vector<StringEdit> kinds(std::begin(kStringEdits), std::end(kStringEdits));
    std::shuffle(kinds.begin(), kinds.end(), rng);
    for (const StringEdit kind : kinds) {
      std::optional<Text> edited = EditString(strings[i], kind, rng);
      if (edited && taken.insert(*edited).second) {
        fates[i] = Fate::kEdited;
        editedForms[i] = std::move(*edited);
        editKinds[i] = kind;
        break;
      }
    }
  }
  ModUpdate update;
  std::vector<std::size_t> candidateOf(strings.size(), 0);
  std::size_t nextAdded = 0;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    // added[k] goes before original i once k * n < i * m, spreading the added strings in
    // proportion. With n = 4 and m = 2, added[0] goes before original 1 (0 < 2) and added[1]
    // before original 3 (4 < 6).
    while (nextAdded < added.size() && nextAdded * strings.size() < i * added.size())
      update.candidates.push_back(added[nextAdded++]);
    if (fates[i] == Fate::kEdited) {
      candidateOf[i] = update.candidates.size();
      update.candidates.push_back(editedForms[i]);
    }
  }
  // Added strings still left after the last original go at the end.
  while (nextAdded < added.size())
    update.candidates.push_back(added[nextAdded++]);
  // Only edited and removed strings become originals, in the strings' order; an edited one points
  // at the candidate index saved in candidateOf.
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (fates[i] == Fate::kUnchanged)
      continue;
    update.originals.push_back(strings[i]);
    if (fates[i] == Fate::kEdited) {
      update.editedInto.push_back(candidateOf[i]);
      update.edits.push_back(editKinds[i]);
    } else {
      update.editedInto.push_back(std::nullopt);
      update.edits.push_back(std::nullopt);
    }
  }
  return update;
}

}  // namespace zantrel::testing
