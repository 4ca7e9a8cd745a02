#include "cli/command.h"

#include <cstring>

#include "cli/command_line.h"
#include "files/path_bytes.h"
#include "files/system.h"
#include "text/code_page.h"
#include "workflow/failure_message.h"

namespace zantrel::cli {

std::string Say(std::string_view utf8) {
  return EncodeTextFile(Utf8ToAnsi(utf8), SystemFileEncoding());
}

Stop StopFor(const Failure& failure) {
  if (!IsAboutAFile(failure.problem))
    return {kExitMessage, Say(FailurePhrase(failure.problem)) + "\n"};
  std::string_view phrase = FailurePhrase(failure.problem);
  if (failure.problem == Problem::kBrokenUtf16)
    phrase = "文件不是完整的 UTF-16 文本：";  // a terminal has nothing to import it into
  else if (failure.problem == Problem::kResultUnwritable)
    phrase = FailurePhrase(Problem::kFileUnwritable);
  std::string message = Say(phrase) + FileSystemPath(failure.file);
  if (failure.cause != 0)
    message += Say("（") + std::strerror(failure.cause) + Say("）");
  return {kExitTrouble, message + "\n"};
}

Result<DecodedFile> ReadSource(std::string_view typedPath) {
  return ReadSourceFile(PathFromFileSystem(typedPath));
}

Result<ListFile> ReadList(std::string_view typedPath) {
  return ReadListFile(PathFromFileSystem(typedPath));
}

Outcome Write(const Arguments& arguments, std::string_view text, std::ostream& out) {
  const FileEncoding encoding = arguments.encoding.value_or(SystemFileEncoding());
  if (arguments.output) {
    if (std::optional<Failure> failure =
            WriteTextFile(PathFromFileSystem(*arguments.output), text, encoding))
      return StopFor(*failure);
    return std::nullopt;
  }
  const bool written = EncodeTextFileInPieces(text, encoding, [&out](std::string_view bytes) {
    return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
  });
  if (!written || !out.flush())
    return Stop{kExitTrouble, Say("无法写入标准输出。\n")};
  return std::nullopt;
}

}  // namespace zantrel::cli
