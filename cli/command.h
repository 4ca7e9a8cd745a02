// What the sub-commands share: their arguments, the way they stop, and how they read, write and
// speak.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "checks/row_checks.h"
#include "localise/failure.h"
#include "text/file_encoding.h"
#include "workflow/user_files.h"

namespace zantrel::cli {

// An encoding the user names with --encoding.
struct NamedEncoding {
  FileEncoding encoding;
  bool gbk;  // a name of the GBK family, whose readers show no four-byte code
};

// The arguments after the command's name, as parsed.
struct Arguments {
  std::vector<std::string_view> files;  // as the user typed them
  std::optional<std::string_view> output;
  std::optional<std::string_view> notIn;
  std::optional<std::string_view> old;      // update: the source the list was made for
  std::optional<std::string_view> suggest;  // update: where the proposals go
  bool report = false;
  std::optional<NamedEncoding> encoding;
};

// A reason to stop, with the exit status it ends in and what to say (in the system's encoding).
struct Stop {
  int status;
  std::string message;
};

// Nothing when the command is done.
using Outcome = std::optional<Stop>;

struct Command {
  std::string_view name;
  std::size_t files;                      // how many it takes
  std::string_view filesWanted;           // what to say when it is given another number
  std::vector<std::string_view> options;  // those it takes (-o as --output)
  Outcome (*run)(const Arguments& arguments, std::ostream& out, std::ostream& err);
};

// The sub-commands, one file each.
Outcome RunExtract(const Arguments& arguments, std::ostream& out, std::ostream& err);
Outcome RunApply(const Arguments& arguments, std::ostream& out, std::ostream& err);
Outcome RunCheck(const Arguments& arguments, std::ostream& out, std::ostream& err);
Outcome RunUpdate(const Arguments& arguments, std::ostream& out, std::ostream& err);

// The encoding an --encoding name gives, in any letter case: utf-8 or utf8; gb18030, or gbk,
// gb2312 and cp936, which all write the code page's bytes.
[[nodiscard]] std::optional<NamedEncoding> EncodingNamed(std::string_view name);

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
