// The one crossing between the ANSI code page and UTF-16.
//
// The ANSI code page is GB18030 as mapped in 2005, which reads every GBK byte sequence as GBK does
// (its user-defined codes as the private-use characters that icon fonts draw) and gives every
// other Unicode character a four-byte code. So every Unicode scalar value crosses to exactly one
// sequence of one, two or four bytes and back, and every such sequence reads as exactly one
// character. The crossing is lossless for any byte string too: a byte that starts no valid
// sequence (0x80, 0xFF, a lead byte without its trail) becomes the reserved code unit
// U+DC00 + byte, and that unit turns back into the byte. CR, LF and the double quote cross
// unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/text.h"

namespace zantrel {

// The number of bytes (1, 2 or 4) of the code page's character at ansi[p] (p < ansi.size()), as the
// crossing reads it: a byte that starts no valid sequence is one of its own.
[[nodiscard]] std::size_t CodePageCharacterLength(std::string_view ansi, std::size_t p);

// The first character of four bytes, which the older two-byte code page (GBK) cannot hold, or
// nothing.
[[nodiscard]] std::string_view FirstFourByteCharacter(std::string_view ansi);

[[nodiscard]] std::u16string AnsiToUtf16(std::string_view ansi);

// The same into `out`, which has room for ansi.size() units (never more are needed), so that a
// caller can fill its own string in place. Returns the number of units written.
[[nodiscard]] std::size_t AnsiToUtf16(std::string_view ansi, char16_t* out);

// A lone surrogate that stands for no byte has no representation and becomes '?'.
[[nodiscard]] std::string Utf16ToAnsi(std::u16string_view utf16);

// The same into `out`, which has room for 4 * utf16.size() bytes. Returns the number of bytes
// written.
[[nodiscard]] std::size_t Utf16ToAnsi(std::u16string_view utf16, char* out);

// UTF-8 (file names, the program's own literals, UTF-8 files) to the ANSI code page and back. A
// byte that is not valid UTF-8 crosses as the same byte, so any ANSI text comes back from UTF-8
// unchanged.
[[nodiscard]] Text Utf8ToAnsi(std::string_view utf8);
[[nodiscard]] std::string AnsiToUtf8(std::string_view ansi);

}  // namespace zantrel
