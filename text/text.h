// The byte strings every command works on, and the operations over them.
//
// A Text is a run of bytes in the ANSI code page that never holds a zero byte; an empty Text and
// an absent one are the same thing. A byte 0x80 to 0xFF starts a two-byte character together with
// the byte after it, whatever that byte is, unless it is the last byte. Only the scanning
// operations (FindText, ReplaceText, SplitText) care about characters: they try a match only where
// a character starts, though a match may end inside a two-byte character. Everything else counts
// bytes. Positions are 1-based, -1 means "not found", and every argument, however far outside the
// text, has a defined result.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zantrel {

using Text = std::string;
// Whole-file contents: may hold zero bytes.
using Bytes = std::string;
using TextList = std::vector<Text>;

// True for the bytes that start a two-byte character (the high bit alone decides).
[[nodiscard]] constexpr bool IsLeadByte(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

// Byte offset of the character after the one that starts at offset p (p < text.size()).
[[nodiscard]] constexpr std::size_t NextCharacter(std::string_view text, std::size_t p) {
  return IsLeadByte(text[p]) && p + 1 < text.size() ? p + 2 : p + 1;
}

// Folds only A-Z to a-z, byte by byte, whatever the locale: the second byte of a two-byte
// character is folded too, so 81 41 and 81 61 compare equal.
[[nodiscard]] constexpr unsigned char FoldCase(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
}

// The text with every byte under FoldCase: what compares equal under it, as a key.
[[nodiscard]] Text CaseFolded(std::string_view text);

// Compares two windows of equal length, exactly or under FoldCase.
[[nodiscard]] bool WindowsEqual(const char* a, const char* b, std::size_t n, bool foldCase);

[[nodiscard]] std::int32_t TextLength(std::string_view text);

// The first n bytes (all of them when n exceeds the length; none when n <= 0). May cut a
// two-byte character in half.
[[nodiscard]] Text TextLeft(std::string_view text, std::int32_t n);

// The last n bytes, under the same rules as TextLeft.
[[nodiscard]] Text TextRight(std::string_view text, std::int32_t n);

// The 1-based position of the first match at or after byte `start`, or -1. The walk begins at
// start - 1 without realigning to a character start. An empty needle gives 1 (not `start`) when
// anything is left to search, else -1.
[[nodiscard]] std::int32_t FindText(std::string_view text, std::string_view needle,
                                    std::int32_t start = 1, bool ignoreCase = false);

// Replaces up to `count` occurrences of needle from byte `start` on (a negative count means no
// limit, 0 means none). Matches never overlap and a replacement is never searched again. With
// caseSensitive false, letters compare under FoldCase.
[[nodiscard]] Text ReplaceText(std::string_view text, std::string_view needle,
                               std::string_view replacement, std::int32_t start, std::int32_t count,
                               bool caseSensitive);

// The pieces between delimiters: a leading delimiter gives an empty first piece, a trailing one no
// empty last piece. With a limit, at most that many pieces and the rest is dropped; a negative
// limit gives no pieces at all. An empty delimiter gives the whole text as one piece.
[[nodiscard]] TextList SplitText(std::string_view text, std::string_view delimiter = ",",
                                 std::optional<std::int32_t> limit = std::nullopt);

[[nodiscard]] Text ConcatText(std::initializer_list<std::string_view> parts);

// -1, 0 or 1, comparing unsigned bytes; a proper prefix sorts first.
[[nodiscard]] int CompareText(std::string_view a, std::string_view b);

[[nodiscard]] Bytes TextToBytes(std::string_view text);

// The bytes before the first zero byte.
[[nodiscard]] Text BytesToText(std::string_view bytes);

// What a paste does to line breaks: a lone LF becomes CR LF, the edit boxes' own line break, while
// CR LF and a lone CR stay as they came. A text without a lone LF comes back as it was, uncopied.
[[nodiscard]] Text WithPastedLineBreaks(Text text);

}  // namespace zantrel
