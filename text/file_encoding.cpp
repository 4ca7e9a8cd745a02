/*
 * Detects the encoding of text files and converts between it and the program's code-page text. On
 * reading, a byte-order mark decides first. Otherwise an ASCII-only file stays undecided, valid
 * UTF-8 is converted, and anything else is kept as the code page's bytes. Each path records
 * through CutAt where a zero character ended the text. On writing, Encode picks the conversion and
 * ByteOrderMark supplies the mark. EncodeTextFileInPieces cuts long texts at PieceEnd so each
 * piece converts exactly as it would within the whole.
 */
#include "text/file_encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/code_page.h"

namespace zantrel {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The offset of the first byte 0x80 or above, eight bytes at a time while there is none.
std::size_t FirstNonAscii(std::string_view bytes, std::size_t from = 0) {
  std::size_t i = from;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & 0x8080808080808080u)
      break;
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
    ++i;
  return i;
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Where the text of `bytes`, which follow `skipped` bytes of the file, ends at a zero character
// of `unit` bytes at `zero`.
std::optional<CutAtZero> CutAt(std::string_view bytes, std::size_t skipped, std::size_t zero,
                               std::size_t unit) {
  if (zero == std::string_view::npos)
    return std::nullopt;
  return CutAtZero{skipped + zero, bytes.size() - zero - unit};
}

std::optional<DecodedFile> DecodeUtf16(std::string_view bytes, FileEncoding encoding) {
  // An odd byte count cannot be whole units.
  if (bytes.size() % 2 != 0)
    return std::nullopt;
  const bool bigEndian = encoding == FileEncoding::kUtf16Be;
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t k = 0; k < units.size(); ++k) {
    const auto first = static_cast<unsigned char>(bytes[2 * k]);
    const auto second = static_cast<unsigned char>(bytes[2 * k + 1]);
    units[k] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  const std::size_t zero = units.find(u'\0');
  // Truncates at the first zero unit; std::min also covers npos when there is none.
  units.resize(std::min(units.size(), zero));
  // A high surrogate followed by a low one is skipped as a pair. Any other surrogate rejects the
  // file, including a high one in the last place, since k + 1 must stay in range.
  for (std::size_t k = 0; k < units.size(); ++k) {
    const char16_t unit = units[k];
    if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
        units[k + 1] <= 0xDFFF) {
      ++k;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      return std::nullopt;
    }
  }
  // Units become bytes for CutAt: with "a\0\0\0b\0" after the mark, the zero unit is at 1, giving
  // offset 2 + 2 = 4 and bytesAfter 6 - 2 - 2 = 2.
  return DecodedFile{Utf16ToAnsi(units), encoding,
                     CutAt(bytes, 2, zero == std::u16string::npos ? zero : 2 * zero, 2)};
}

Bytes EncodeUtf16(std::string_view text, bool bigEndian) {
  // A byte that stands for no character arrives as U+DC00 + byte, so 0x80 is written as 80 DC in
  // little-endian order.
  const std::u16string units = AnsiToUtf16(text);
  Bytes bytes(2 * units.size(), '\0');
  char* out = bytes.data();
  for (const char16_t unit : units) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    *out++ = bigEndian ? high : low;
    *out++ = bigEndian ? low : high;
  }
  return bytes;
}

std::string_view ByteOrderMark(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf8WithMark:
      return kUtf8Mark;
    case FileEncoding::kUtf16Le:
      return kUtf16LeMark;
    case FileEncoding::kUtf16Be:
      return kUtf16BeMark;
    case FileEncoding::kCodePage:
    case FileEncoding::kUtf8:
      break;
  }
  return {};
}

// The text's bytes in that encoding, without a byte-order mark.
Bytes Encode(std::string_view text, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kCodePage:
      return Bytes(text);
    case FileEncoding::kUtf8:
    case FileEncoding::kUtf8WithMark:
      return AnsiToUtf8(text);
    case FileEncoding::kUtf16Le:
      return EncodeUtf16(text, /*bigEndian=*/false);
    case FileEncoding::kUtf16Be:
      return EncodeUtf16(text, /*bigEndian=*/true);
  }
  // Reached only for a value outside the enumerators.
  return Bytes(text);
}

// The end of a piece of about a megabyte: before a byte below 0x30, which never belongs to the
// character before it (a second byte is 0x40 or above, the later bytes of a four-byte character
// 0x30 or above), so that each piece crosses on its own as it would within the whole. A text
// without such a byte stays whole.
std::size_t PieceEnd(std::string_view text) {
  // The search starts a mebibyte in, so every piece but the last is at least that long.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  for (std::size_t i = kPiece; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x30)
      return i;
  }
  return text.size();
}

}  // namespace

// Names are compared in upper case, so "gb18030" matches too; every other name, the empty one
// included, gives UTF-8.
FileEncoding FileEncodingOfCharacterSet(std::string_view characterSet) {
  std::string name(characterSet);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const std::string_view codePage : {"GB18030", "GBK", "GB2312"}) {
    if (name == codePage)
      return FileEncoding::kCodePage;
  }
  return FileEncoding::kUtf8;
}

// C0, C1 and F5 and up are never lead bytes. E0 needs a second byte of A0 or more, and ED one
// below A0, which leaves out the surrogates. F0 needs 90 or more, and F4 below 90, which ends at
// U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
  const std::size_t left = bytes.size() - i;
  const unsigned char b = at(0);
  if (b < 0x80)
    return 1;
  if (b >= 0xC2 && b <= 0xDF)
    return left >= 2 && IsContinuation(at(1)) ? 2 : 0;
  if (b >= 0xE0 && b <= 0xEF) {
    if (left < 3 || !IsContinuation(at(1)) || !IsContinuation(at(2)))
      return 0;
    const bool overlong = b == 0xE0 && at(1) < 0xA0;
    const bool surrogate = b == 0xED && at(1) >= 0xA0;
    return overlong || surrogate ? 0 : 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (left < 4 || !IsContinuation(at(1)) || !IsContinuation(at(2)) || !IsContinuation(at(3)))
      return 0;
    const bool overlong = b == 0xF0 && at(1) < 0x90;
    const bool tooLarge = b == 0xF4 && at(1) >= 0x90;
    return overlong || tooLarge ? 0 : 4;
  }
  return 0;
}

// ASCII runs are skipped a word at a time, and only the sequences between them are checked.
bool IsUtf8(std::string_view bytes) {
  std::size_t i = FirstNonAscii(bytes);
  while (i < bytes.size()) {
    const std::size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0)
      return false;
    i = FirstNonAscii(bytes, i + length);
  }
  return true;
}

// The UTF-8 mark is tested before the UTF-16 ones; its body is converted without validation, so
// invalid bytes stay as they are.
std::optional<DecodedFile> DecodeTextFile(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) {
    const std::string_view body = bytes.substr(kUtf8Mark.size());
    return DecodedFile{Utf8ToAnsi(BytesToText(body)), FileEncoding::kUtf8WithMark,
                       CutAt(body, kUtf8Mark.size(), body.find('\0'), 1)};
  }
  if (bytes.starts_with(kUtf16LeMark))
    return DecodeUtf16(bytes.substr(2), FileEncoding::kUtf16Le);
  if (bytes.starts_with(kUtf16BeMark))
    return DecodeUtf16(bytes.substr(2), FileEncoding::kUtf16Be);
  const Text text = BytesToText(bytes);
  // The cut is taken on the raw bytes before any guess, so a zero stops the text even when
  // non-ASCII bytes follow it.
  std::optional<CutAtZero> cut = CutAt(bytes, 0, bytes.find('\0'), 1);
  // Pure ASCII reads the same in every encoding, so none is claimed.
  if (FirstNonAscii(text) == text.size())
    return DecodedFile{text, std::nullopt, cut};
  if (IsUtf8(text))
    return DecodedFile{Utf8ToAnsi(text), FileEncoding::kUtf8, cut};
  return DecodedFile{text, FileEncoding::kCodePage, cut};
}

Bytes EncodeTextFile(std::string_view text, FileEncoding encoding) {
  const std::string_view mark = ByteOrderMark(encoding);
  return mark.empty() ? Encode(text, encoding) : Bytes(mark) + Encode(text, encoding);
}

bool EncodeTextFileInPieces(std::string_view text, FileEncoding encoding,
                            const std::function<bool(std::string_view)>& write) {
  // Code-page text is already its own bytes and goes out in a single call.
  if (encoding == FileEncoding::kCodePage)
    return write(text);
  const std::string_view mark = ByteOrderMark(encoding);
  if (!mark.empty() && !write(mark))
    return false;
  while (!text.empty()) {
    const std::size_t end = PieceEnd(text);
    // Each piece is encoded on its own, and a false return from write stops the loop before the
    // rest.
    if (!write(Encode(text.substr(0, end), encoding)))
      return false;
    text.remove_prefix(end);
  }
  return true;
}

}  // namespace zantrel
