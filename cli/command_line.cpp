/*
 * Runs one command from its arguments. Run answers --help and --version first, then finds the
 * command in cli::kCommands by its name. Parse reads the remaining arguments against that
 * command's options and file count, and the command's execute gets the parsed Arguments. Every
 * early end is a Stop, a status with its message; RunCommandLine writes that message to err and
 * returns its status, or kExitDone when Run gives none.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "cli/command.h"
#include "cli/help.h"

namespace zantrel {
namespace {

using cli::Arguments;
using cli::Command;
using cli::Option;
using cli::Say;
using cli::Stop;

// The message goes through Say, but the detail is appended as it was typed, so a file name or
// value keeps its own bytes; the status is always kExitTrouble.
Stop UsageError(std::string_view utf8, std::string_view detail = {}) {
  return {kExitTrouble,
          Say(utf8) + std::string(detail) + "\n" + Say("用法见 zantrel --help") + "\n"};
}

// An option with no short name matches only its long name, so an empty shortName never matches an
// empty argument.
bool Names(const Option& option, std::string_view typed) {
  return typed == option.name || (!option.shortName.empty() && typed == option.shortName);
}

// Asked for with --help after the command's name.
struct CommandHelpAsked {};

// The arguments as the command's declaration reads them, or the usage error they make.
std::variant<Arguments, Stop, CommandHelpAsked> Parse(const Command& command,
                                                      std::span<const std::string_view> arguments) {
  Arguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view typed = arguments[i];
    std::optional<std::string_view> inlineValue;
    // Only a "--" argument is split at its first '=', so "--output=a=b" gives the value "a=b",
    // while "-o=x" stays whole and is reported as unknown.
    if (typed.starts_with("--") && typed.find('=') != std::string_view::npos) {
      inlineValue = typed.substr(typed.find('=') + 1);
      typed = typed.substr(0, typed.find('='));
    }
    // "--help=all" is not a request for help; it falls through and is reported whole as an unknown
    // option.
    if (Names(cli::kHelp, typed) && !inlineValue)
      return CommandHelpAsked{};
    const auto option = std::find_if(command.options.begin(), command.options.end(),
                                     [typed](const Option& o) { return Names(o, typed); });
    // A switch given an inline value counts as unknown, so "--report=yes" is reported in full. Any
    // argument that does not start with "-", and a lone "-", is taken as a file.
    if (option == command.options.end() || (option->value.empty() && inlineValue)) {
      if (arguments[i].starts_with("-") && arguments[i] != "-")
        return UsageError("未知的选项：", arguments[i]);
      parsed.files.push_back(arguments[i]);
      continue;
    }
    std::string_view value;
    if (!option->value.empty()) {
      if (inlineValue)
        value = *inlineValue;
      else if (i + 1 < arguments.size())
        value = arguments[++i];
      else
        return UsageError(option->valueMissing, typed);
      if (option->refusal && !option->refusal(value).empty())
        return UsageError(option->refusal(value), value);
    }
    // Each occurrence is kept in order, including repeats of the same option.
    parsed.given.emplace_back(option->name, value);
  }
  // The file count must lie between command.files.size() - optionalFiles and command.files.size();
  // with 2 and 1, one or two files pass, and zero or three fail.
  if (parsed.files.size() > command.files.size() ||
      parsed.files.size() + command.optionalFiles < command.files.size())
    return UsageError(command.filesWanted);
  return parsed;
}

std::optional<Stop> Run(std::span<const std::string_view> arguments, std::ostream& out,
                        std::ostream& err) {
  // With no arguments, the help is a usage error, written to err.
  if (arguments.empty())
    return Stop{kExitTrouble, Say(cli::ProgramHelp())};
  const std::string_view name = arguments.front();
  if (Names(cli::kHelp, name)) {
    out << Say(cli::ProgramHelp());
    return std::nullopt;
  }
  if (Names(cli::kVersion, name)) {
    out << "zantrel " ZANTREL_VERSION "\n";
    return std::nullopt;
  }
  // Program options are recognised only as the first argument, so "check --version" reaches Parse
  // and is an unknown option.
  for (const Command* command : cli::kCommands) {
    if (command->name != name)
      continue;
    std::variant<Arguments, Stop, CommandHelpAsked> parsed = Parse(*command, arguments.subspan(1));
    if (Stop* stop = std::get_if<Stop>(&parsed))
      return *stop;
    if (std::holds_alternative<CommandHelpAsked>(parsed)) {
      out << Say(cli::CommandHelp(*command));
      return std::nullopt;
    }
    return command->execute(std::get<Arguments>(parsed), out, err);
  }
  // "translate --help" also ends here, because a command's help is only looked for once the
  // command has been found.
  return UsageError("未知的命令：", name);
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err) {
  const std::optional<Stop> stop = Run(arguments, out, err);
  if (!stop)
    return kExitDone;
  err << stop->message;
  return stop->status;
}

}  // namespace zantrel
