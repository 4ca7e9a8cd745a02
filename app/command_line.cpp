/*
 * Runs the program's command-line form: Parse turns the arguments into a Request or a Stop, and
 * RunCommandLine sends a Request to help, version, Extract or Apply. Extract and Apply read their
 * files through ReadText, run the same localise functions the window uses, and hand the text to
 * Write to encode. Every failure along the way comes back as a Stop in a variant or optional
 * rather than as an exception. A Stop's message is already in the system's encoding, and
 * RunCommandLine writes it to the error stream and returns its status.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "desktop/file_io.h"
#include "localise/commands.h"
#include "localise/extract_quoted_strings.h"
#include "localise/localisation_report.h"
#include "localise/normalise_line_block.h"
#include "localise/translation_engine.h"
#include "localise/translation_table.h"
#include "text/code_page.h"
#include "text/file_encoding.h"

namespace zantrel {
namespace {

// Kept as UTF-8 and passed through Say when printed, so the terminal gets it in the system's
// encoding.
constexpr std::string_view kUsage =
    "用法：\n"
    "  zantrel                  打开窗口\n"
    "  zantrel extract 源码 [--not-in 翻译文本] [-o 文件] [--encoding utf-8|gb18030]\n"
    "      列出源码中每对双引号之间的字符串，每行一个，与“提取字符串”列出的相同。\n"
    "      --not-in 翻译文本   只列出翻译文本没有替换的字符串，即还要翻译的。\n"
    "  zantrel apply 源码 翻译文本 [--report] [-o 文件] [--encoding utf-8|gb18030]\n"
    "      把翻译文本用到源码上，得到“汉化字符串”写出的结果。\n"
    "      --report            在标准错误上报告哪些行没有匹配任何内容、哪些字符串还没有翻译。\n"
    "\n"
    "  -o, --output 文件      写入这个文件（要么完整写入，要么不写），不给出时写到标准输出。\n"
    "  --encoding utf-8|gb18030\n"
    "                         输出的编码，默认为系统的编码。\n"
    "  -h, --help             显示这段说明。\n"
    "  --version              显示版本。\n"
    "\n"
    "源码和翻译文本可以是 UTF-8（带或不带字节顺序标记）、带标记的 UTF-16 或 GBK/GB18030 文件，\n"
    "与窗口中导入时一样识别。\n"
    "退出状态：0 完成；1 窗口会显示提示的情况（如翻译文本格式错误）；2 用法错误或文件无法读写。\n";

// What the user asked for.
struct Request {
  // The first argument; for help or version it is the only field set.
  std::string_view command;
  // Positional arguments in the order given; for apply the first is the source and the second the
  // list.
  std::vector<std::string_view> files;
  std::optional<std::string_view> output;
  std::optional<std::string_view> notIn;
  bool report = false;
  // Left empty, Write falls back to the system's encoding.
  std::optional<FileEncoding> encoding;
};

// A reason to stop, with the exit status it ends in and what to say (in the system's encoding).
struct Stop {
  int status;
  std::string message;
};

// The program's own words (UTF-8 literals) in the system's encoding.
std::string Say(std::string_view utf8) {
  return EncodeTextFile(Utf8ToAnsi(utf8), SystemFileEncoding());
}

// The detail is appended unconverted because it is the user's own argument bytes; the status is
// kExitTrouble, the usage and file exit status.
Stop UsageError(std::string_view utf8, std::string_view detail = {}) {
  return {kExitTrouble,
          Say(utf8) + std::string(detail) + "\n" + Say("用法见 zantrel --help") + "\n"};
}

// Names the file as the user typed it, and the cause that the system gives.
Stop FileError(std::string_view utf8, std::string_view file) {
  // Taken first, because the string building below may call functions that overwrite errno.
  const int error = errno;
  return {kExitTrouble,
          Say(utf8) + std::string(file) + Say("（") + std::strerror(error) + Say("）") + "\n"};
}

std::variant<Request, Stop> Parse(std::span<const std::string_view> arguments) {
  Request request;
  if (arguments.empty())
    return UsageError("缺少命令。");
  request.command = arguments.front();
  // Returns at once, so any arguments after help or version are never checked.
  if (request.command == "-h" || request.command == "--help" || request.command == "--version")
    return request;
  if (request.command != "extract" && request.command != "apply")
    return UsageError("未知的命令：", request.command);

  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::optional<std::string_view> inlineValue;
    // Splits at the first '=', so "--output=a=b.txt" gives the option "--output" and the value
    // "a=b.txt"; single-dash options are never split.
    if (argument.starts_with("--") && argument.find('=') != std::string_view::npos) {
      inlineValue = argument.substr(argument.find('=') + 1);
      argument = argument.substr(0, argument.find('='));
    }
    // Prefers the inline value; otherwise it consumes the next argument by advancing i, so that
    // argument is not also read as a file. "-o -x" therefore takes "-x" as the file name.
    auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue)
        return inlineValue;
      if (i + 1 < arguments.size())
        return arguments[++i];
      return std::nullopt;
    };
    if (argument == "-o" || argument == "--output") {
      request.output = value();
      if (!request.output)
        return UsageError("选项缺少文件名：", argument);
    } else if (argument == "--not-in" && request.command == "extract") {
      request.notIn = value();
      if (!request.notIn)
        return UsageError("选项缺少文件名：", argument);
    } else if (argument == "--report" && request.command == "apply" && !inlineValue) {
      request.report = true;
    } else if (argument == "--encoding") {
      const std::optional<std::string_view> name = value();
      // A missing value is nullopt, which equals neither name, so it reaches the error branch with
      // an empty detail.
      if (name == "utf-8" || name == "UTF-8")
        request.encoding = FileEncoding::kUtf8;
      else if (name == "gb18030" || name == "GB18030")
        request.encoding = FileEncoding::kCodePage;
      else
        return UsageError("--encoding 只能是 utf-8 或 gb18030：", name.value_or(""));
    } else if (argument.starts_with("-") && argument != "-") {
      // Quotes the whole argument as typed, including any "=value" split off above.
      return UsageError("未知的选项：", arguments[i]);
    } else {
      request.files.push_back(argument);
    }
  }
  // Extract wants exactly one file and apply exactly two; too many or too few is a usage error.
  const std::size_t wanted = request.command == "extract" ? 1 : 2;
  if (request.files.size() != wanted)
    return UsageError(request.command == "extract" ? "extract 需要一个源码文件。"
                                                   : "apply 需要一个源码文件和一个翻译文本文件。");
  return request;
}

// A file's text as the window reads it: by its bytes' encoding, as the import does.
std::variant<Text, Stop> ReadText(std::string_view file) {
  const std::optional<Bytes> bytes = ReadWholeFile(PathFromFileSystem(file));
  if (!bytes)
    return FileError("无法读取文件：", file);
  std::optional<DecodedFile> text = DecodeTextFile(*bytes);
  if (!text)
    return Stop{kExitTrouble, Say("文件不是完整的 UTF-16 文本：") + std::string(file) + "\n"};
  return std::move(text->text);
}

// A source arrives as its pasted text would; a list as its import would.
std::variant<Text, Stop> ReadSource(std::string_view file) {
  std::variant<Text, Stop> text = ReadText(file);
  if (Text* source = std::get_if<Text>(&text))
    return WithPastedLineBreaks(std::move(*source));
  return text;
}

struct List {
  Text text;  // as read, for the report's line numbers
  TranslationTable table;
};

std::variant<List, Stop> ReadList(std::string_view file) {
  std::variant<Text, Stop> text = ReadText(file);
  if (const Stop* stop = std::get_if<Stop>(&text))
    return *stop;
  std::optional<TranslationTable> table = ReadTranslationList(std::get<Text>(text));
  // A list the parser rejects exits with kExitMessage, the status for cases the window would show
  // a prompt for, not the file-error status.
  if (!table)
    return Stop{kExitMessage, EncodeTextFile(kListRejected, SystemFileEncoding()) + "\n"};
  return List{std::move(std::get<Text>(text)), std::move(*table)};
}

// The lines "提取字符串" would show for these strings.
Text AsExtracted(const std::vector<Text>& strings) {
  // Each string is followed by CR LF and the block is then normalised, matching what the window's
  // extraction shows.
  Text joined;
  for (const Text& string : strings)
    joined += string + "\r\n";
  return NormaliseLineBlock(joined);
}

std::string FormatReport(const LocalisationReport& report) {
  // The report goes to the error stream, so it uses the system's encoding whatever --encoding
  // says.
  const FileEncoding terminal = SystemFileEncoding();
  std::string text =
      Say("翻译文本中没有匹配任何内容的行：") + std::to_string(report.unmatched.size()) + "\n";
  for (const UnmatchedRow& row : report.unmatched) {
    text += Say("  第 ") + std::to_string(row.line) + Say(" 行：") +
            EncodeTextFile(row.find, terminal) + "\n";
  }
  text += Say("源码中还没有翻译的字符串：") + std::to_string(report.untranslated.size()) + "\n";
  for (const Text& string : report.untranslated)
    text += "  \"" + EncodeTextFile(string, terminal) + "\"\n";
  return text;
}

// Writes the text whole to the output file, or to `out`.
std::optional<Stop> Write(const Request& request, std::string_view text, std::ostream& out) {
  const FileEncoding encoding = request.encoding.value_or(SystemFileEncoding());
  if (!request.output) {
    // Standard output is written piece by piece and stops at the first failed write, so part of
    // the text may already be out. The flush check surfaces failures still held in the buffer.
    const bool written = EncodeTextFileInPieces(text, encoding, [&out](std::string_view bytes) {
      return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    });
    return written && out.flush() ? std::nullopt
                                  : std::optional(Stop{kExitTrouble, Say("无法写入标准输出。\n")});
  }
  // A file, unlike standard output, is written whole or not at all, as the usage text promises.
  if (!WriteWholeTextFile(PathFromFileSystem(*request.output), text, encoding))
    return FileError("无法写入文件：", *request.output);
  return std::nullopt;
}

std::optional<Stop> Extract(const Request& request, std::ostream& out) {
  std::variant<Text, Stop> read = ReadSource(request.files[0]);
  if (const Stop* stop = std::get_if<Stop>(&read))
    return *stop;
  const Text& source = std::get<Text>(read);
  // A Text alternative is the message the window would show, such as when no strings are found,
  // and it ends with kExitMessage.
  std::variant<ExtractedStrings, Text> extracted = ExtractStrings(source);
  if (const Text* message = std::get_if<Text>(&extracted))
    return Stop{kExitMessage, EncodeTextFile(*message, SystemFileEncoding()) + "\n"};
  if (!request.notIn)
    return Write(request, std::get<ExtractedStrings>(extracted).lines, out);

  // What is left to translate: the strings that the list's rows leave as they were.
  std::variant<List, Stop> list = ReadList(*request.notIn);
  if (const Stop* stop = std::get_if<Stop>(&list))
    return *stop;
  const auto& [text, table] = std::get<List>(list);
  // Translating first gives the row matches and untouched ranges; the report's untranslated
  // strings are then exactly what is left to translate, listed as extraction lists them.
  const Translation translation = TranslateSourceWithMatches(source, table);
  return Write(request,
               AsExtracted(ReportLocalisation(text, table, translation.rowMatched, source,
                                              translation.untouched)
                               .untranslated),
               out);
}

std::optional<Stop> Apply(const Request& request, std::ostream& out, std::ostream& err) {
  std::variant<Text, Stop> read = ReadSource(request.files[0]);
  if (const Stop* stop = std::get_if<Stop>(&read))
    return *stop;
  const Text& source = std::get<Text>(read);
  std::variant<List, Stop> list = ReadList(request.files[1]);
  if (const Stop* stop = std::get_if<Stop>(&list))
    return *stop;
  const auto& [text, table] = std::get<List>(list);
  const Translation translation = TranslateSourceWithMatches(source, table);
  // The result is written before any report, so a failed write ends the run with no report at all.
  if (std::optional<Stop> stop = Write(request, translation.text, out))
    return stop;
  // The report does not change the exit status: untranslated strings still end in kExitDone.
  if (request.report)
    err << FormatReport(
        ReportLocalisation(text, table, translation.rowMatched, source, translation.untouched));
  return std::nullopt;
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err) {
  std::variant<Request, Stop> parsed = Parse(arguments);
  std::optional<Stop> stop;
  // A parse failure skips every command and goes straight to the error stream below.
  if (Stop* usage = std::get_if<Stop>(&parsed)) {
    stop = *usage;
  } else {
    const Request& request = std::get<Request>(parsed);
    if (request.command == "-h" || request.command == "--help")
      out << Say(kUsage);
    else if (request.command == "--version")
      out << "zantrel " ZANTREL_VERSION "\n";
    else if (request.command == "extract")
      stop = Extract(request, out);
    else
      stop = Apply(request, out, err);
  }
  // No Stop means the command finished, including help and version, which never produce one.
  if (!stop)
    return kExitDone;
  err << stop->message;
  return stop->status;
}

}  // namespace zantrel
