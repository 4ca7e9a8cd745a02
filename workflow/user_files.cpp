/*
 * Reads user files through one helper that keeps both the raw bytes and the decoded text; each
 * public reader returns the part it needs. Readers that work on a file whole also refuse text the
 * decoder cut at a zero character. ReadListFile parses the decoded text and keeps the raw bytes
 * beside the table. The writers turn a false return into kFileUnwritable with the system's cause.
 */
#include "workflow/user_files.h"

#include "files/atomic_write.h"
#include "files/read_whole_file.h"
#include "files/system.h"

namespace zantrel {

namespace {

// The raw bytes are kept so that ReadListFile can hand the file on exactly as it was read.
struct ReadFile {
  Bytes bytes;
  DecodedFile text;
};

Result<ReadFile> ReadAndDecode(std::string_view path) {
  // The system's cause is taken straight after the failed read, with no call in between.
  std::optional<Bytes> bytes = ReadWholeFile(path);
  if (!bytes)
    return Failure{Problem::kFileUnreadable, Text(path), 0, SystemError{LastSystemError()}};
  // Any decoding failure is reported as kBrokenUtf16, with no system cause.
  std::optional<DecodedFile> text = DecodeTextFile(*bytes);
  if (!text)
    return Failure{Problem::kBrokenUtf16, Text(path)};
  return ReadFile{std::move(*bytes), std::move(*text)};
}

}  // namespace

Result<DecodedFile> ReadTextFile(std::string_view path) {
  Result<ReadFile> read = ReadAndDecode(path);
  if (!read)
    return read.failure();
  return std::move(read->text);
}

Result<DecodedFile> ReadSourceFile(std::string_view path) {
  Result<DecodedFile> source = ReadTextFile(path);
  // On failure the result is passed on untouched.
  if (source)
    source->text = WithPastedLineBreaks(std::move(source->text));
  return source;
}

namespace {

// Refuses a file that holds a zero character.
Result<ReadFile> ReadAndDecodeWhole(std::string_view path) {
  Result<ReadFile> read = ReadAndDecode(path);
  // `cut` is set when decoding stopped at a zero character. A failed read is passed on unchanged.
  if (read && read->text.cut) {
    Failure refused(Problem::kZeroCharacter, Text(path));
    // The offset counts file bytes, mark included: for EF BB BF "ab\0c" it is 5.
    refused.offset = read->text.cut->offset;
    return refused;
  }
  return read;
}

}  // namespace

Result<DecodedFile> ReadWholeTextFile(std::string_view path) {
  Result<ReadFile> read = ReadAndDecodeWhole(path);
  if (!read)
    return read.failure();
  return std::move(read->text);
}

Result<ListFile> ReadListFile(std::string_view path) {
  Result<ReadFile> read = ReadAndDecodeWhole(path);
  if (!read)
    return read.failure();
  // The list is parsed from the decoded text, so a UTF-8 or UTF-16 file parses the same as the
  // code page.
  Result<TranslationTable> table = ParseTranslationList(read->text.text);
  if (!table) {
    Failure rejected = table.failure();
    // The parser's failure carries the line and excerpt but no file, so the path is added here.
    rejected.file = path;
    return rejected;
  }
  return ListFile{std::move(read->bytes), std::move(read->text), std::move(*table)};
}

std::optional<Failure> WriteBytesFile(std::string_view path, std::string_view bytes) {
  if (!WriteWholeFile(path, bytes))
    return Failure{Problem::kFileUnwritable, Text(path), 0, SystemError{LastSystemError()}};
  return std::nullopt;
}

std::optional<Failure> WriteTextFile(std::string_view path, std::string_view text,
                                     FileEncoding encoding) {
  if (!WriteWholeTextFile(path, text, encoding))
    return Failure{Problem::kFileUnwritable, Text(path), 0, SystemError{LastSystemError()}};
  return std::nullopt;
}

}  // namespace zantrel
