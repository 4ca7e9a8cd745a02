#include "proposals/words.h"

#include <algorithm>

#include "text/code_page.h"

namespace zantrel {
namespace {

enum class CharacterClass : std::uint8_t { kBlank, kLetter, kHan, kMark };

bool InRange(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

CharacterClass Classify(char32_t c) {
  if (c < 0x80) {
    if (c <= 0x20 || c == 0x7F)
      return CharacterClass::kBlank;
    const char32_t lower = c | 0x20;
    if (InRange(lower, 'a', 'z') || InRange(c, '0', '9'))
      return CharacterClass::kLetter;
    return CharacterClass::kMark;
  }
  if (c == 0xA0 || InRange(c, 0x2000, 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000 ||
      c == 0xFEFF)
    return CharacterClass::kBlank;
  if (InRange(c, 0x3005, 0x3007) || InRange(c, 0x3040, 0x30FF) || InRange(c, 0x3100, 0x312F) ||
      InRange(c, 0x3400, 0x4DBF) || InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0xF900, 0xFAFF) ||
      InRange(c, 0x20000, 0x3FFFF))
    return CharacterClass::kHan;
  // Latin-1 signs, general punctuation through the arrows, shapes and dingbats, the CJK and
  // full-width marks, the private-use characters that icon fonts draw (and the code units that
  // stand for undecodable bytes), emoji.
  if (c < 0xC0 || c == 0xD7 || c == 0xF7 || InRange(c, 0x2010, 0x2BFF) ||
      InRange(c, 0x3001, 0x303F) || InRange(c, 0xD800, 0xF8FF) || InRange(c, 0xFE10, 0xFE6F) ||
      InRange(c, 0xFF01, 0xFF0F) || InRange(c, 0xFF1A, 0xFF20) || InRange(c, 0xFF3B, 0xFF40) ||
      InRange(c, 0xFF5B, 0xFF65) || c >= 0xFFF0)
    return CharacterClass::kMark;
  return CharacterClass::kLetter;
}

// Walks a text character by character with the code point of each: the code page's crossing
// gives exactly one code point for every character that CodePageCharacterLength walks over, so
// the bytes and the decoded units advance together.
class CharacterWalk {
 public:
  CharacterWalk(std::string_view text, std::u16string& scratch) : text_(text) {
    ascii_ = std::all_of(text.begin(), text.end(), [](char c) { return !IsLeadByte(c); });
    if (!ascii_) {
      scratch.resize(text.size());
      units_ = std::u16string_view(scratch.data(), AnsiToUtf16(text, scratch.data()));
    }
  }

  bool done() const { return at_ >= text_.size(); }
  std::size_t at() const { return at_; }

  // The code point of the character at at(), moving past it.
  char32_t Next() {
    const unsigned char byte = static_cast<unsigned char>(text_[at_]);
    if (ascii_) {
      ++at_;
      return byte;
    }
    at_ += byte < 0x80 ? 1 : CodePageCharacterLength(text_, at_);
    if (unit_ >= units_.size())
      return 0xFFFD;
    const char16_t first = units_[unit_++];
    if (InRange(first, 0xD800, 0xDBFF) && unit_ < units_.size() &&
        InRange(units_[unit_], 0xDC00, 0xDFFF)) {
      const char16_t second = units_[unit_++];
      return 0x10000 + ((char32_t(first) - 0xD800) << 10) + (char32_t(second) - 0xDC00);
    }
    return first;
  }

 private:
  std::string_view text_;
  std::u16string_view units_;
  bool ascii_ = true;
  std::size_t at_ = 0;
  std::size_t unit_ = 0;
};

}  // namespace

void SplitWords(std::string_view text, std::vector<Word>& words, std::u16string& scratch) {
  words.clear();
  CharacterWalk walk(text, scratch);
  bool inLetters = false;
  while (!walk.done()) {
    const std::size_t begin = walk.at();
    const char32_t c = walk.Next();
    const CharacterClass kind = Classify(c);
    if (kind == CharacterClass::kLetter) {
      if (inLetters) {
        words.back().end = walk.at();
        ++words.back().characters;
      } else {
        words.push_back({begin, walk.at(), 1, WordKind::kLetters});
        inLetters = true;
      }
      continue;
    }
    inLetters = false;
    if (kind == CharacterClass::kBlank)
      continue;
    if (kind == CharacterClass::kHan) {
      words.push_back({begin, walk.at(), 1, WordKind::kHan});
      continue;
    }
    if (c == '\\' && !walk.done()) {
      walk.Next();
      words.push_back({begin, walk.at(), 2, WordKind::kMark});
      continue;
    }
    // A run of one mark ("...", "……", "!!") is one mark: an ellipsis is one sign however it is
    // typed.
    const std::size_t length = walk.at() - begin;
    if (!words.empty() && words.back().kind == WordKind::kMark && words.back().end == begin &&
        text.substr(words.back().begin, length) == text.substr(begin, length)) {
      words.back().end = walk.at();
      ++words.back().characters;
      continue;
    }
    words.push_back({begin, walk.at(), 1, WordKind::kMark});
  }
}

std::vector<Word> SplitWords(std::string_view text) {
  std::vector<Word> words;
  std::u16string scratch;
  SplitWords(text, words, scratch);
  return words;
}

}  // namespace zantrel
