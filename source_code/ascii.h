// The ASCII classes that code's names, numbers and marks are made of. Each judges one byte alone,
// so the bytes of a code page's two- and four-byte characters are never letters or digits.
#pragma once

namespace zantrel {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool IsLetter(char c) {
  return IsLower(c) || IsUpper(c);
}
// A byte of a character beyond ASCII.
constexpr bool IsHigh(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace zantrel
