// How close an edited string is to the one it was edited from, measured over the words of one
// vocabulary. EditCloseness (localise/edited_strings.h) says what the measure is; this is how it
// is computed, many pairs at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "proposals/edited_strings.h"
#include "proposals/vocabulary.h"
#include "proposals/words.h"

namespace zantrel::detail {

// The threshold of EditCloseness::CloseEnough, as a fraction.
inline constexpr std::uint64_t kCloseNumerator = 13;
inline constexpr std::uint64_t kCloseDenominator = 20;

[[nodiscard]] inline bool CloseEnough(std::uint64_t kept, std::uint64_t total) {
  return kept * kCloseDenominator >= kCloseNumerator * total;
}

// A string as the measure sees it.
struct WordsOf {
  std::span<const std::uint32_t> words;  // as written, in order
  std::uint32_t weight = 0;              // in characters
};

// Strings cut into words of one vocabulary, stored end to end.
class WordLists {
 public:
  // Room for the strings, counted from above cheaply: every character that can start a word (not
  // a blank, nor a letter or digit after another) is taken to start one.
  template <class Strings>
  void Reserve(Strings&& strings) {
    std::size_t count = 0;
    std::size_t most = 0;
    for (std::string_view s : strings) {
      ++count;
      bool inWord = false;
      for (std::size_t i = 0; i < s.size(); i = NextCharacter(s, i)) {
        const auto c = static_cast<unsigned char>(s[i]);
        const bool alnum = (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
        most += c > ' ' && !(alnum && inWord) ? 1 : 0;
        inWord = alnum;
      }
    }
    words_.reserve(most);
    ends_.reserve(count);
    weights_.reserve(count);
  }

  // Adds the string's words, flagging their folded forms in `present`.
  void Add(std::string_view text, Vocabulary& vocabulary, std::vector<std::uint8_t>& present);

  std::size_t size() const { return weights_.size(); }
  WordsOf operator[](std::size_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return {std::span<const std::uint32_t>(words_).subspan(begin, ends_[i] - begin), weights_[i]};
  }

 private:
  std::vector<std::uint32_t> words_;
  std::vector<std::uint32_t> ends_;
  std::vector<std::uint32_t> weights_;
  std::vector<Word> scratchWords_;
  std::u16string scratchUnits_;
};

// Measures one original against candidates, over one vocabulary, with its own scratch space.
class Measure {
 public:
  explicit Measure(const Vocabulary& vocabulary) : v_(vocabulary) {}

  void SetOriginal(WordsOf original);

  [[nodiscard]] EditCloseness Closeness(WordsOf candidate);

  // Nothing when the pair is not close enough, told as soon as the words kept in any order show
  // it.
  [[nodiscard]] std::optional<EditCloseness> IfClose(WordsOf candidate);

 private:
  struct Leftover {
    std::uint32_t folded;
    std::uint32_t count;
  };
  struct SlipPair {
    std::uint32_t common;
    std::uint32_t left;   // in leftA_
    std::uint32_t right;  // in leftB_
  };

  void SortedBag(std::span<const std::uint32_t> words, std::vector<std::uint64_t>& bag) const;
  std::uint32_t SlipCredit(std::uint32_t a, std::uint32_t b) const;
  std::uint64_t BagKept();
  std::uint64_t OrderedKept(std::span<const std::uint32_t> b);

  const Vocabulary& v_;
  WordsOf a_;
  std::vector<std::uint64_t> bagA_;     // the original's words by folded form, then as written
  std::vector<std::uint32_t> foldedA_;  // the original's words folded
  std::vector<std::uint32_t> creditA_;  // and what each pairs for with itself
  std::vector<std::uint64_t> bagB_;
  std::vector<std::uint32_t> foldedB_;  // the middle of the candidate's words folded
  std::vector<std::uint8_t> slipsB_;
  std::vector<Leftover> leftA_;
  std::vector<Leftover> leftB_;
  std::vector<SlipPair> slipPairs_;
  std::vector<std::uint32_t> row_;
  std::uint64_t partnered_ = 0;  // by BagKept: the weight of the original's words with a partner
  std::uint64_t wordsKept_ = 0;  // by BagKept: how many words that are not marks it paired
};

}  // namespace zantrel::detail
