// The words of a string as the proposals for edited strings weigh them and the word diff shows
// them. Scripts that write blanks between words make words of runs of letters and digits; Chinese
// and Japanese write none, so each Han or kana character is a word of its own, which is also what
// a translator means by "a word changed" in a Chinese string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace zantrel {

enum class WordKind : std::uint8_t {
  kLetters,  // a run of letters and digits
  kHan,      // one Han or kana character
  kMark,     // a punctuation mark or symbol (a run of one, such as "...", is one mark), or a
             // backslash with the character it escapes
};

struct Word {
  std::size_t begin = 0;  // byte offsets into the text
  std::size_t end = 0;
  std::uint32_t characters = 0;
  WordKind kind = WordKind::kLetters;
  bool operator==(const Word&) const = default;
};

// The words in order. Blanks (spaces, tabs, line breaks, control characters, the ideographic
// space) belong to no word; a backslash escape such as \n is one mark, so that "Line\nNext" keeps
// "Next" whole.
[[nodiscard]] std::vector<Word> SplitWords(std::string_view text);

// The same into `words`, with `scratch` for decoding, for callers that split many strings.
void SplitWords(std::string_view text, std::vector<Word>& words, std::u16string& scratch);

}  // namespace zantrel
