// How the program's texts are stored in files.
//
// Inside the program every text is in the ANSI code page. Files may be in another encoding: the
// system's own (UTF-8 on most Linux desktops) for what the program writes, and whatever a
// colleague's editor used for a translation list that the user imports.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace zantrel {

enum class FileEncoding {
  kCodePage,      // the code page's own bytes
  kUtf8,          // no byte-order mark
  kUtf8WithMark,  // EF BB BF first
  kUtf16Le,       // FF FE first
  kUtf16Be,       // FE FF first
};

// The encoding of files on a system whose locale has this character set (nl_langinfo(CODESET)):
// the code page itself for GB18030 and its subsets GBK and GB2312, UTF-8 for anything else, the
// plain C locale's ASCII included.
[[nodiscard]] FileEncoding FileEncodingOfCharacterSet(std::string_view characterSet);

// Where a text read from a file stopped short at a zero character.
struct CutAtZero {
  std::size_t offset;      // of the zero character in the file, from 0, the byte-order mark counted
  std::size_t bytesAfter;  // the file's bytes after it, which the text leaves out
  bool operator==(const CutAtZero&) const = default;
};

struct DecodedFile {
  Text text;
  // Nothing when the bytes do not tell: no byte-order mark and no byte 0x80 or above, which
  // reads the same in every encoding the program knows.
  std::optional<FileEncoding> encoding;
  // Nothing when the file holds no zero character (a UTF-16 file's own zero bytes are none).
  std::optional<CutAtZero> cut = std::nullopt;
};

// Reads a text file as an editor would guess it: a byte-order mark decides (UTF-8, UTF-16 LE,
// UTF-16 BE; the mark is dropped); otherwise bytes that are valid UTF-8 and hold a byte 0x80 or
// above are UTF-8, and anything else is taken as the code page's bytes unchanged. The text ends
// at the first zero character, as every Text does, and tells where. Nothing for a UTF-16 file that
// is broken (an odd number of bytes, an unpaired surrogate), which no guess could read faithfully.
[[nodiscard]] std::optional<DecodedFile> DecodeTextFile(std::string_view bytes);

// The bytes of a text file in that encoding, with its byte-order mark where it has one. A byte of
// the text that stands for no character is written back as that byte in UTF-8, and as the
// code unit U+DC00 + byte in UTF-16, where a single byte cannot be written.
[[nodiscard]] Bytes EncodeTextFile(std::string_view text, FileEncoding encoding);

// The same bytes in pieces, for a text of tens of megabytes whose encoded file should not be held
// beside it: `write` takes the byte-order mark, where the encoding has one, then the bytes of each
// piece of the text in turn. False as soon as a call to `write` gives false.
[[nodiscard]] bool EncodeTextFileInPieces(std::string_view text, FileEncoding encoding,
                                          const std::function<bool(std::string_view)>& write);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
[[nodiscard]] bool IsUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 sequence that starts at bytes[i] (i < bytes.size()), or 0
// when none does.
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i);

}  // namespace zantrel
