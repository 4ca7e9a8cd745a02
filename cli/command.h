// What the sub-commands share: their arguments, the way they stop, and how they read, write and
// speak.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks/row_checks.h"
#include "localise/failure.h"
#include "source_code/source_lexer.h"
#include "text/file_encoding.h"
#include "workflow/user_files.h"

namespace zantrel::cli {

// An encoding the user names with --encoding.
struct NamedEncoding {
  FileEncoding encoding;
  bool gbk;  // a name of the GBK family, whose readers show no four-byte code
};

// An option of a command's, declared once beside the command: the parser, the help and the manual
// page all read it. An option that several commands take is declared once in the shared part.
struct Option {
  std::string_view name;            // as typed: "--output"
  std::string_view shortName = {};  // "-o", or none
  std::string_view value = {};      // what the help calls its value ("文件"); none for a switch
  std::string_view help = {};       // UTF-8, "\n" between its lines
  // What a usage error says of the option typed without its value.
  std::string_view valueMissing = "选项缺少文件名：";
  // What is wrong with a value that the option cannot take; nothing for one it can.
  std::string_view (*refusal)(std::string_view value) = nullptr;
};

// The arguments after the command's name, as parsed.
struct Arguments {
  std::vector<std::string_view> files;  // as the user typed them
  // The options given, by name, in the order typed; a switch with an empty value.
  std::vector<std::pair<std::string_view, std::string_view>> given;

  // The value given to the option (the last, if it was given twice), or nothing.
  [[nodiscard]] std::optional<std::string_view> Value(const Option& option) const;
  // Whether the option was given.
  [[nodiscard]] bool Has(const Option& option) const { return Value(option).has_value(); }
};

// A reason to stop, with the exit status it ends in and what to say (in the system's encoding).
struct Stop {
  int status;
  std::string message;
};

// Nothing when the command is done.
using Outcome = std::optional<Stop>;

// A command: what its help and manual page say of it, what the parser lets it take, and what it
// does. Each is declared once, in its own file.
struct Command {
  std::string_view name;
  std::vector<std::string_view> files;  // what the help calls the files it takes, in their order
  std::string_view filesWanted;         // what to say when it is given another number
  std::vector<Option> options;
  std::string_view help;  // what it does, in UTF-8, "\n" between its lines
  Outcome (*execute)(const Arguments& arguments, std::ostream& out, std::ostream& err);
};

// The commands, one file each, in the order the help lists them.
extern const Command kExtract;
extern const Command kApply;
extern const Command kCheck;
extern const Command kUpdate;
inline constexpr const Command* kCommands[] = {&kExtract, &kApply, &kCheck, &kUpdate};

// The options several commands take: where the result goes, in which encoding, and whether only
// the strings a player may see count.
extern const Option kOutput;
extern const Option kEncoding;
extern const Option kVisible;

// The language of the source file the user named: by its extension, or else by its words.
[[nodiscard]] Language SourceLanguage(std::string_view typedPath, std::string_view text);

// The option with another name for its value, for a command whose value is a certain file.
[[nodiscard]] constexpr Option WithValueCalled(Option option, std::string_view value) {
  option.value = value;
  return option;
}

// The encoding given with --encoding, if one was.
[[nodiscard]] std::optional<NamedEncoding> ChosenEncoding(const Arguments& arguments);

// The encoding an --encoding name gives, in any letter case: utf-8 or utf8; gb18030, or gbk,
// gb2312 and cp936, which all write the code page's bytes.
[[nodiscard]] std::optional<NamedEncoding> EncodingNamed(std::string_view name);

// The system's encoding for the output: the files' with --output, else that of standard output,
// which never starts with a byte-order mark.
[[nodiscard]] FileEncoding SystemEncodingFor(const Arguments& arguments);

// The program's own words (UTF-8 literals) in the system's encoding.
[[nodiscard]] std::string Say(std::string_view utf8);

// A text of the program's (in the code page) in the system's encoding.
[[nodiscard]] std::string InSystemEncoding(std::string_view text);

// Stops with what the window would show (status 1), or for a file that cannot be read, written or
// worked on (status 2), naming the file as the user typed it and the cause as the system gives it;
// a rejected list as compilers name a line: LIST:N: 错误: ...
[[nodiscard]] Stop StopFor(const Failure& failure);

// A file the user named, read whole as it is (see ReadWholeTextFile); the path as typed, in the
// file system's bytes.
[[nodiscard]] Result<DecodedFile> ReadSource(std::string_view typedPath);
[[nodiscard]] Result<ListFile> ReadList(std::string_view typedPath);

struct SourceAndList {
  DecodedFile source;
  ListFile list;
};

// The two files most commands take, the source first and the list second.
[[nodiscard]] Result<SourceAndList> ReadSourceAndList(const Arguments& arguments);

// The findings of a check, one a line, as compilers name a line: LIST:LINE: 警告: ... [kind] for a
// row that breaks the code, 注意 for one that may not do what was meant.
[[nodiscard]] std::string FindingLines(std::string_view listFile,
                                       const std::vector<Finding>& findings);

// Writes the text whole to the output file, or to `out`, in that encoding.
[[nodiscard]] Outcome Write(const Arguments& arguments, std::string_view text,
                            FileEncoding encoding, std::ostream& out);

}  // namespace zantrel::cli
