#include "cli/command_line.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "cli/command.h"

namespace zantrel {
namespace {

using cli::Arguments;
using cli::Command;
using cli::Say;
using cli::Stop;

constexpr std::string_view kUsage =
    "用法：\n"
    "  zantrel                  打开窗口\n"
    "  zantrel extract 源码 [--not-in 翻译文本] [-o 文件] [--encoding 编码]\n"
    "      列出源码中每对双引号之间的字符串，每行一个，与“提取字符串”列出的相同。\n"
    "      --not-in 翻译文本   只列出翻译文本没有替换的字符串，即还要翻译的。\n"
    "  zantrel apply 源码 翻译文本 [--report] [-o 文件] [--encoding 编码]\n"
    "      把翻译文本用到源码上，得到“汉化字符串”写出的结果，按源码文件原有的编码和换行写出。\n"
    "      --report            在标准错误上报告检查发现的问题（与 check 相同），\n"
    "                          以及哪些行没有匹配任何内容、哪些字符串还没有翻译。\n"
    "  zantrel check 源码 翻译文本\n"
    "      在编译模组之前检查翻译文本：每个问题一行，写成“翻译文本:行号: 警告: 说明 [类别]”。\n"
    "      警告是会破坏代码的行（quote 引号、escape 转义、placeholder 占位符、code 代码名、\n"
    "      shape 格式）；注意是可能不合本意的行（repeat 重复、case 大小写、space 空格、\n"
    "      unmatched 未匹配）。有警告时退出状态为 3。\n"
    "  zantrel update 新源码 翻译文本 [--old 旧源码] [-o 新翻译文本] [--suggest 文件]\n"
    "      模组更新后沿用翻译文本：去掉在新源码中不再替换任何内容的行（过时的行），其余字节不变。\n"
    "      --old 旧源码        旧版本的源码：旧版本已有的字符串不会被当作修改过的字符串。\n"
    "      --suggest 文件      "
    "把过时的行对应的修改后的新字符串写成“新字符串”---“旧译文”，供审阅；\n"
    "                          不会写进新翻译文本。\n"
    "      在标准错误上报告保留、过时和有建议的行，以及还要翻译的新字符串。\n"
    "\n"
    "  -o, --output 文件      写入这个文件（要么完整写入，要么不写），不给出时写到标准输出。\n"
    "  --encoding 编码        输出的编码：utf-8（utf8）、gb18030，或 GBK 一族的 "
    "gbk、gb2312、cp936\n"
    "                         （写出的字节与 gb18030 相同，GBK "
    "没有的字符会给出警告）。不区分大小写。\n"
    "                         extract 默认为系统的编码；apply 默认为源码文件的编码。\n"
    "  -h, --help             显示这段说明。\n"
    "  --version              显示版本。\n"
    "\n"
    "源码和翻译文本可以是 UTF-8（带或不带字节顺序标记）、带标记的 UTF-16 或 GBK/GB18030 文件，\n"
    "与窗口中导入时一样识别。\n"
    "退出状态：0 完成；1 窗口会显示提示的情况（如翻译文本格式错误）；2 用法错误、文件无法读写，\n"
    "或文件含有空字符而未处理；3 check 发现了警告。\n";

const Command kCommands[] = {
    {"extract",
     1,
     "extract 需要一个源码文件。",
     {"--not-in", "--output", "--encoding"},
     cli::RunExtract},
    {"apply",
     2,
     "apply 需要一个源码文件和一个翻译文本文件。",
     {"--report", "--output", "--encoding"},
     cli::RunApply},
    {"check", 2, "check 需要一个源码文件和一个翻译文本文件。", {}, cli::RunCheck},
    {"update",
     2,
     "update 需要新版本的源码文件和一个翻译文本文件。",
     {"--old", "--output", "--suggest"},
     cli::RunUpdate},
};

Stop UsageError(std::string_view utf8, std::string_view detail = {}) {
  return {kExitTrouble,
          Say(utf8) + std::string(detail) + "\n" + Say("用法见 zantrel --help") + "\n"};
}

bool Takes(const Command& command, std::string_view option) {
  return std::find(command.options.begin(), command.options.end(), option) != command.options.end();
}

std::variant<Arguments, Stop> Parse(const Command& command,
                                    std::span<const std::string_view> arguments) {
  Arguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::optional<std::string_view> inlineValue;
    if (argument.starts_with("--") && argument.find('=') != std::string_view::npos) {
      inlineValue = argument.substr(argument.find('=') + 1);
      argument = argument.substr(0, argument.find('='));
    }
    auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue)
        return inlineValue;
      if (i + 1 < arguments.size())
        return arguments[++i];
      return std::nullopt;
    };
    if ((argument == "-o" || argument == "--output") && Takes(command, "--output")) {
      parsed.output = value();
      if (!parsed.output)
        return UsageError("选项缺少文件名：", argument);
    } else if ((argument == "--not-in" || argument == "--old" || argument == "--suggest") &&
               Takes(command, argument)) {
      std::optional<std::string_view>& file = argument == "--not-in" ? parsed.notIn
                                              : argument == "--old"  ? parsed.old
                                                                     : parsed.suggest;
      file = value();
      if (!file)
        return UsageError("选项缺少文件名：", argument);
    } else if (argument == "--report" && Takes(command, argument) && !inlineValue) {
      parsed.report = true;
    } else if (argument == "--encoding" && Takes(command, argument)) {
      const std::optional<std::string_view> name = value();
      if (!name)
        return UsageError("选项缺少编码名：", argument);
      parsed.encoding = cli::EncodingNamed(*name);
      if (!parsed.encoding)
        return UsageError("--encoding 只能是 utf-8、gb18030 或 gbk：", *name);
    } else if (argument.starts_with("-") && argument != "-") {
      return UsageError("未知的选项：", arguments[i]);
    } else {
      parsed.files.push_back(argument);
    }
  }
  if (parsed.files.size() != command.files)
    return UsageError(command.filesWanted);
  return parsed;
}

std::optional<Stop> Run(std::span<const std::string_view> arguments, std::ostream& out,
                        std::ostream& err) {
  if (arguments.empty())
    return UsageError("缺少命令。");
  const std::string_view name = arguments.front();
  if (name == "-h" || name == "--help") {
    out << Say(kUsage);
    return std::nullopt;
  }
  if (name == "--version") {
    out << "zantrel " ZANTREL_VERSION "\n";
    return std::nullopt;
  }
  for (const Command& command : kCommands) {
    if (command.name != name)
      continue;
    std::variant<Arguments, Stop> parsed = Parse(command, arguments.subspan(1));
    if (Stop* stop = std::get_if<Stop>(&parsed))
      return *stop;
    return command.run(std::get<Arguments>(parsed), out, err);
  }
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
