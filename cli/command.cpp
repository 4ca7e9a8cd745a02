/*
 * Holds what the sub-commands share: the three common options, reading the source and list files,
 * turning a Failure into a Stop with its exit status and message, formatting check findings, and
 * writing a result to a file or to standard output. Every text meant for the user goes through Say
 * or InSystemEncoding, so it comes out in the standard stream's system encoding. ReadSourceAndList
 * reads the source before the list, so a bad source is the one reported and the list is then not
 * read.
 */
#include "cli/command.h"

#include <algorithm>
#include <cctype>

#include "cli/command_line.h"
#include "files/path_bytes.h"
#include "files/system.h"
#include "source_code/source_language.h"
#include "text/code_page.h"
#include "workflow/failure_message.h"

namespace zantrel::cli {

constinit const Option kOutput{
    .name = "--output",
    .shortName = "-o",
    .value = "文件",
    .help = "写入这个文件（要么完整写入，要么不写），不给出时写到标准输出。",
};

constinit const Option kEncoding{
    .name = "--encoding",
    .value = "编码",
    .help =
        "输出的编码：utf-8（utf8）、gb18030，或 GBK 一族的 gbk、gb2312、cp936\n"
        "（写出的字节与 gb18030 相同，GBK 没有的字符会给出警告）。不区分大小写。\n"
        "extract 默认为系统的编码；apply 默认为源码文件的编码。",
    .valueMissing = "选项缺少编码名：",
    .refusal = [](std::string_view name) -> std::string_view {
      // An empty message means EncodingNamed accepts the name, so refusal and ChosenEncoding rely
      // on the same case-insensitive lookup.
      return EncodingNamed(name) ? "" : "--encoding 只能是 utf-8、gb18030 或 gbk：";
    },
};

constinit const Option kVisible{
    .name = "--visible",
    .help =
        "只算玩家可见的字符串：略去源码读作代码的字符串（查找用的键、声明的名字、\n"
        "比较的值、取名字的调用的参数、路径、格式、标识符形状的、注释和日志中的）。\n"
        "一个字符串只有每次出现都是代码时才略去。",
};

Language SourceLanguage(std::string_view typedPath, std::string_view text) {
  // LanguageOfText runs even when the extension decides, because value_or takes its argument
  // already evaluated.
  return LanguageOfFileName(typedPath).value_or(LanguageOfText(text));
}

std::optional<std::string_view> Arguments::Value(const Option& option) const {
  // Searching from the end makes an option typed twice give its last value. A switch is found with
  // an empty value, which still counts as given for Has.
  const auto given =
      std::find_if(this->given.rbegin(), this->given.rend(),
                   [&option](const auto& typed) { return typed.first == option.name; });
  if (given == this->given.rend())
    return std::nullopt;
  return given->second;
}

std::optional<NamedEncoding> ChosenEncoding(const Arguments& arguments) {
  const std::optional<std::string_view> name = arguments.Value(kEncoding);
  // A name that EncodingNamed does not know gives the same empty result as no --encoding at all.
  return name ? EncodingNamed(*name) : std::nullopt;
}

std::optional<NamedEncoding> EncodingNamed(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char keeps std::tolower defined for bytes above 127, so "UTF-8" and
  // "Utf8" both match.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "utf-8" || lower == "utf8")
    return NamedEncoding{FileEncoding::kUtf8, false};
  if (lower == "gb18030")
    return NamedEncoding{FileEncoding::kCodePage, false};
  // All three names write the same code-page bytes as gb18030. Only the gbk flag differs, and
  // apply uses it to warn of four-byte characters.
  if (lower == "gbk" || lower == "gb2312" || lower == "cp936")
    return NamedEncoding{FileEncoding::kCodePage, true};
  return std::nullopt;
}

FileEncoding SystemEncodingFor(const Arguments& arguments) {
  return arguments.Has(kOutput) ? SystemFileEncoding() : SystemStreamEncoding();
}

std::string Say(std::string_view utf8) {
  // There are two steps: the UTF-8 literal becomes code-page text, which is then encoded for
  // standard output.
  return InSystemEncoding(Utf8ToAnsi(utf8));
}

std::string InSystemEncoding(std::string_view text) {
  return EncodeTextFile(text, SystemStreamEncoding());
}

Stop StopFor(const Failure& failure) {
  // A rejected list is reported at its line with kExitMessage, as "LIST:N: 错误: ...".
  if (failure.problem == Problem::kListRejected) {
    return {kExitMessage, FileSystemPath(failure.file) + ":" + std::to_string(failure.line) +
                              Say(": 错误: ") + InSystemEncoding(MessageBeforeFile(failure)) +
                              "\n"};
  }
  // A failure that is not about a file ends with kExitMessage and names no file.
  if (!IsAboutAFile(failure.problem))
    return {kExitMessage, InSystemEncoding(MessageBeforeFile(failure)) + "\n"};
  std::string message;
  if (failure.problem == Problem::kBrokenUtf16)
    message = Say("文件不是完整的 UTF-16 文本：");  // a terminal has nothing to import it into
  else if (failure.problem == Problem::kResultUnwritable)
    message = Say("无法写入文件：");
  else
    message = InSystemEncoding(MessageBeforeFile(failure));
  message += FileSystemPath(failure.file);
  // A zero code means the system gave no cause, so nothing is added in parentheses.
  if (failure.cause.code != 0)
    message += Say("（") + InSystemEncoding(SystemErrorText(failure.cause.code)) + Say("）");
  return {kExitTrouble, message + "\n"};
}

std::string FindingLines(std::string_view listFile, const std::vector<Finding>& findings) {
  std::string lines;
  for (const Finding& finding : findings) {
    // For example, a code-breaking finding on row 12 reads "list.txt:12: 警告: <explanation>
    // [quote]".
    lines += std::string(listFile) + ":" + std::to_string(finding.line) +
             Say(BreaksTheCode(finding.kind) ? ": 警告: " : ": 注意: ") +
             InSystemEncoding(finding.explanation) + " [" +
             std::string(CheckKindWord(finding.kind)) + "]\n";
  }
  return lines;
}

Result<DecodedFile> ReadSource(std::string_view typedPath) {
  return ReadWholeTextFile(PathFromFileSystem(typedPath));
}

Result<ListFile> ReadList(std::string_view typedPath) {
  return ReadListFile(PathFromFileSystem(typedPath));
}

Result<SourceAndList> ReadSourceAndList(const Arguments& arguments) {
  Result<DecodedFile> source = ReadSource(arguments.files[0]);
  if (!source)
    return source.failure();
  Result<ListFile> list = ReadList(arguments.files[1]);
  if (!list)
    return list.failure();
  return SourceAndList{std::move(*source), std::move(*list)};
}

Outcome Write(const Arguments& arguments, std::string_view text, FileEncoding encoding,
              std::ostream& out) {
  // With --output, WriteTextFile writes the whole file; otherwise the text is encoded in pieces
  // straight into out.
  if (const std::optional<std::string_view> output = arguments.Value(kOutput)) {
    if (std::optional<Failure> failure = WriteTextFile(PathFromFileSystem(*output), text, encoding))
      return StopFor(*failure);
    return std::nullopt;
  }
  const bool written = EncodeTextFileInPieces(text, encoding, [&out](std::string_view bytes) {
    return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
  });
  // A failed flush counts as a failed write too, so a closed or full standard output ends with
  // kExitTrouble.
  if (!written || !out.flush())
    return Stop{kExitTrouble, Say("无法写入标准输出。\n")};
  return std::nullopt;
}

}  // namespace zantrel::cli
