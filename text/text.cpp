/*
 * Implements the byte-string operations declared in the header. It converts between signed 1-based
 * positions and byte offsets, folds case for A-Z only, and runs the scans FindText, ReplaceText
 * and SplitText. Each scan steps from one character start to the next through NextCharacter.
 * FindText and ReplaceText test each candidate window with WindowsEqual, while SplitText always
 * compares exactly with memcmp. The other helpers count or copy bytes with no regard to two-byte
 * characters.
 */
#include "text/text.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zantrel {
namespace {

// Positions cross the interface as signed 32-bit values; anything at or below 1 means "from the
// first byte".
std::size_t OffsetFromStart(std::int32_t start) {
  // Start 4 becomes offset 3; start 1, 0 and any negative value, down to INT_MIN, all become
  // offset 0.
  return start > 1 ? static_cast<std::size_t>(start) - 1 : 0;
}

// Adds one to turn an offset back into a 1-based position, capped at INT32_MAX so a huge offset
// cannot come out negative.
std::int32_t ToPosition(std::size_t offset) {
  return static_cast<std::int32_t>(
      std::min<std::size_t>(offset + 1, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Text CaseFolded(std::string_view text) {
  // Folding leaves the length unchanged, so an offset into the folded copy is also an offset into
  // the input.
  Text folded(text);
  for (char& c : folded)
    c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return folded;
}

bool WindowsEqual(const char* a, const char* b, std::size_t n, bool foldCase) {
  // Without folding a single memcmp decides; with folding every byte is folded, including the
  // second byte of a two-byte character.
  if (!foldCase)
    return std::memcmp(a, b, n) == 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::int32_t TextLength(std::string_view text) {
  // A text longer than INT32_MAX reports INT32_MAX instead of wrapping to a negative length.
  return static_cast<std::int32_t>(
      std::min<std::size_t>(text.size(), std::numeric_limits<std::int32_t>::max()));
}

Text TextLeft(std::string_view text, std::int32_t n) {
  if (n <= 0)
    return {};
  // substr clamps a count past the end, so n = INT_MAX returns the whole text.
  return Text(text.substr(0, static_cast<std::size_t>(n)));
}

Text TextRight(std::string_view text, std::int32_t n) {
  if (n <= 0)
    return {};
  // Clamping keep to the size keeps text.size() - keep from underflowing: "abc" with n 2 keeps 2
  // bytes from offset 1, giving "bc".
  const std::size_t keep = std::min(text.size(), static_cast<std::size_t>(n));
  return Text(text.substr(text.size() - keep));
}

std::int32_t FindText(std::string_view text, std::string_view needle, std::int32_t start,
                      bool ignoreCase) {
  const std::size_t n = text.size();
  const std::size_t m = needle.size();
  std::size_t p = OffsetFromStart(start);
  // This check comes before the empty-needle case, so an empty needle with start past the end
  // gives -1.
  if (p >= n)
    return -1;
  if (m == 0)
    return 1;
  // Testing n - p >= m avoids computing p + m, and p never passes n because NextCharacter steps by
  // 2 only when a byte follows.
  while (n - p >= m) {
    if (WindowsEqual(text.data() + p, needle.data(), m, ignoreCase))
      return ToPosition(p);
    // Stepping by whole characters stops a match from starting on a second byte: in
    // "\xB0\xA1\x41", p goes from 0 straight to 2.
    p = NextCharacter(text, p);
  }
  return -1;
}

Text ReplaceText(std::string_view text, std::string_view needle, std::string_view replacement,
                 std::int32_t start, std::int32_t count, bool caseSensitive) {
  const std::size_t n = text.size();
  const std::size_t m = needle.size();
  std::size_t p = OffsetFromStart(start);
  // With any of these there is nothing to replace, so the text comes back as it was.
  if (n == 0 || m == 0 || p >= n || count == 0)
    return Text(text);

  Text result(text.substr(0, p));
  // Held as 64-bit and decremented only while positive, so a negative count, INT_MIN included,
  // never reaches zero and means no limit.
  std::int64_t left = count;  // negative: no limit
  while (n - p >= m) {
    if (WindowsEqual(text.data() + p, needle.data(), m, !caseSensitive)) {
      result += replacement;
      p += m;
      if (left > 0 && --left == 0)
        break;
    } else {
      const std::size_t next = NextCharacter(text, p);
      // An unmatched character is copied whole, so a two-byte character's bytes stay together.
      result.append(text.data() + p, next - p);
      p = next;
    }
  }
  // Copies what the loop left: a tail shorter than the needle, or everything after the last
  // allowed replacement.
  result.append(text.substr(p));
  return result;
}

TextList SplitText(std::string_view text, std::string_view delimiter,
                   std::optional<std::int32_t> limit) {
  const std::size_t n = text.size();
  const std::size_t m = delimiter.size();
  // Any negative limit clamps to 0 and yields no pieces; an absent limit becomes -1, which the
  // decrement below never touches.
  std::int64_t left = limit ? std::max<std::int32_t>(*limit, 0) : -1;  // -1: no limit
  TextList pieces;
  if (n == 0 || left == 0)
    return pieces;
  if (m == 0)
    return {Text(text)};

  std::size_t pieceStart = 0;
  std::size_t p = 0;
  while (n - p >= m) {
    if (std::memcmp(text.data() + p, delimiter.data(), m) == 0) {
      pieces.emplace_back(text.substr(pieceStart, p - pieceStart));
      p += m;
      pieceStart = p;
      // With limit 2, "a,b,c" breaks here after the piece "a" and then "b", leaving left at 0 so
      // the tail "c" is dropped.
      if (left > 0 && --left == 0)
        break;
    } else {
      p = NextCharacter(text, p);
    }
  }
  // Skipping an empty tail is why ",a," gives no empty last piece and "," gives only {""}.
  if (pieceStart < n && left != 0)
    pieces.emplace_back(text.substr(pieceStart));
  return pieces;
}

Text ConcatText(std::initializer_list<std::string_view> parts) {
  std::size_t total = 0;
  for (std::string_view part : parts)
    total += part.size();
  Text result;
  result.reserve(total);
  for (std::string_view part : parts)
    result += part;
  return result;
}

int CompareText(std::string_view a, std::string_view b) {
  // string_view compares through char_traits<char>, which orders bytes as unsigned char.
  const int c = a.compare(b);
  // Maps compare's result, whose magnitude is unspecified, onto exactly -1, 0 or 1.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Bytes TextToBytes(std::string_view text) {
  return Bytes(text);
}

Text BytesToText(std::string_view bytes) {
  // With no zero byte, find returns npos and substr keeps every byte.
  return Text(bytes.substr(0, bytes.find('\0')));
}

// No byte of a character of the code page is an LF, so the bytes can be looked at one by one.
Text WithPastedLineBreaks(Text text) {
  // An LF is lone when it opens the text or follows any byte but CR.
  const auto loneLf = [&text](std::size_t i) { return i == 0 || text[i - 1] != '\r'; };
  std::size_t lf = text.find('\n');
  // Skips the LFs that already follow a CR, so a text without a lone LF returns before any copy is
  // made.
  while (lf != Text::npos && !loneLf(lf))
    lf = text.find('\n', lf + 1);
  if (lf == Text::npos)
    return text;
  Text pasted;
  // Reserves one sixteenth more room for the inserted CRs; if more are needed, the string simply
  // grows.
  pasted.reserve(text.size() + text.size() / 16);
  pasted.append(text, 0, lf);
  for (std::size_t i = lf; i < text.size(); ++i) {
    // loneLf reads the input, not pasted, so an inserted CR never counts as the CR before a later
    // LF.
    if (text[i] == '\n' && loneLf(i))
      pasted += '\r';
    pasted += text[i];
  }
  return pasted;
}

}  // namespace zantrel
