#include "workflow/user_files.h"

#include <cerrno>

#include "files/atomic_write.h"
#include "files/read_whole_file.h"

namespace zantrel {

Result<DecodedFile> ReadTextFile(std::string_view path) {
  const std::optional<Bytes> bytes = ReadWholeFile(path);
  if (!bytes)
    return Failure{Problem::kFileUnreadable, Text(path), 0, errno};
  std::optional<DecodedFile> text = DecodeTextFile(*bytes);
  if (!text)
    return Failure{Problem::kBrokenUtf16, Text(path)};
  return std::move(*text);
}

Result<DecodedFile> ReadSourceFile(std::string_view path) {
  Result<DecodedFile> source = ReadTextFile(path);
  if (source)
    source->text = WithPastedLineBreaks(std::move(source->text));
  return source;
}

Result<DecodedFile> ReadWholeTextFile(std::string_view path) {
  Result<DecodedFile> text = ReadTextFile(path);
  if (text && text->cut) {
    Failure refused(Problem::kZeroCharacter, Text(path));
    refused.offset = text->cut->offset;
    return refused;
  }
  return text;
}

Result<ListFile> ReadListFile(std::string_view path) {
  Result<DecodedFile> list = ReadWholeTextFile(path);
  if (!list)
    return list.failure();
  Result<TranslationTable> table = ParseTranslationList(list->text);
  if (!table) {
    Failure rejected = table.failure();
    rejected.file = path;
    return rejected;
  }
  return ListFile{std::move(*list), std::move(*table)};
}

std::optional<Failure> WriteTextFile(std::string_view path, std::string_view text,
                                     FileEncoding encoding) {
  if (!WriteWholeTextFile(path, text, encoding))
    return Failure{Problem::kFileUnwritable, Text(path), 0, errno};
  return std::nullopt;
}

}  // namespace zantrel
