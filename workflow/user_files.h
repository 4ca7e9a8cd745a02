// The files a user names, read and written as both the window and the command line take them.
#pragma once

#include <optional>
#include <string_view>

#include "localise/failure.h"
#include "localise/translation_table.h"
#include "text/file_encoding.h"

namespace zantrel {

// The file's text in the encoding its bytes show (see DecodeTextFile), up to its first zero
// character. Fails with kFileUnreadable and the system's cause, or kBrokenUtf16.
[[nodiscard]] Result<DecodedFile> ReadTextFile(std::string_view path);

// A source file's text as a paste of it arrives in the source box: a lone LF becomes CR LF, every
// other byte stays.
[[nodiscard]] Result<DecodedFile> ReadSourceFile(std::string_view path);

// A file to be worked on whole, as it is: refused with kZeroCharacter when it holds a zero
// character, as a broken download or a file that is no text does, rather than cut short there.
[[nodiscard]] Result<DecodedFile> ReadWholeTextFile(std::string_view path);

struct ListFile {
  Bytes bytes;  // the file as it is
  DecodedFile list;
  TranslationTable table;
};

// A translation list file, read whole (see ReadWholeTextFile) and parsed as "汉化字符串" parses the
// box; a rejected list's failure names the file.
[[nodiscard]] Result<ListFile> ReadListFile(std::string_view path);

// A file's bytes as they are, to be read by a reader of its own. Fails with kFileUnreadable and
// the system's cause.
[[nodiscard]] Result<Bytes> ReadBytesFile(std::string_view path);

// Writes the bytes as they are, whole or not at all. Fails with kFileUnwritable and the system's
// cause.
[[nodiscard]] std::optional<Failure> WriteBytesFile(std::string_view path, std::string_view bytes);

// Writes the text in that encoding, whole or not at all. Fails with kFileUnwritable and the
// system's cause.
[[nodiscard]] std::optional<Failure> WriteTextFile(std::string_view path, std::string_view text,
                                                   FileEncoding encoding);

}  // namespace zantrel
