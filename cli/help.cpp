#include "cli/help.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "text/file_encoding.h"

namespace zantrel::cli {

constinit const Option kHelp{
    .name = "--help",
    .shortName = "-h",
    .help = "显示这段说明；放在命令之后时，显示该命令的说明。",
};

constinit const Option kVersion{
    .name = "--version",
    .help = "显示版本。",
};

namespace {

// Built with the window, the program opens it when started without arguments.
constexpr bool kWindow = ZANTREL_WINDOW;

constexpr std::string_view kWhatItIs = "提取模组源码中的字符串，并替换为译文";
constexpr std::string_view kWindowOpens = "打开窗口";
constexpr std::string_view kFilesRead =
    "源码和翻译文本可以是 UTF-8（带或不带字节顺序标记）、带标记的 UTF-16 或 GBK/GB18030 文件，\n"
    "与窗口中导入时一样识别。";
constexpr std::string_view kExitStatuses =
    "0 完成；1 窗口会显示提示的情况（如翻译文本格式错误）；2 用法错误、文件无法读写，\n"
    "或文件含有空字符而未处理；3 check 发现了警告。";

// Where the help of an option starts, unless a label needs more room.
constexpr std::size_t kHelpColumn = 26;

// How the names typed as they are, and the values to be replaced, are written: as they are for
// the terminal, in bold and italics for the manual page.
struct Style {
  std::string (*typed)(std::string_view text);
  std::string (*replaced)(std::string_view text);
};

std::string AsItIs(std::string_view text) {
  return std::string(text);
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view utf8) {
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(utf8, i));
    characters.push_back(utf8.substr(i, length));
    i += length;
  }
  return characters;
}

bool Ascii(std::string_view character) {
  return static_cast<unsigned char>(character[0]) < 0x80;
}

// The columns a terminal gives the text: two for each character past ASCII, which in these texts
// are Chinese.
std::size_t Columns(std::string_view utf8) {
  std::size_t columns = 0;
  for (const std::string_view character : Characters(utf8))
    columns += Ascii(character) ? 1u : 2u;
  return columns;
}

bool OneOf(std::string_view character, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), character) != set.end();
}

// The text as roff reads it: backslashes and hyphens escaped, a line that would start with a
// control character guarded, and, unless it is one word, places to break between Chinese
// characters, which groff finds only at spaces. A line break of the text within Chinese is no
// space.
std::string Roff(std::string_view utf8, bool word = false) {
  std::string roff;
  bool lineStart = true;
  std::string_view previous;  // the character before, past a line break within Chinese
  const std::vector<std::string_view> characters = Characters(utf8);
  for (std::size_t k = 0; k < characters.size(); ++k) {
    const std::string_view c = characters[k];
    if (c == "\n") {
      if (!previous.empty() && !Ascii(previous) && k + 1 < characters.size() &&
          !Ascii(characters[k + 1]))
        continue;
      roff += '\n';
      lineStart = true;
      previous = {};
      continue;
    }
    if (!word && !previous.empty() && !Ascii(previous) && !Ascii(c) &&
        !OneOf(previous, {"（", "“", "《"}) &&
        !OneOf(c, {"，", "。", "、", "；", "：", "）", "”", "！", "？", "》"}))
      roff += "\\:";
    if (lineStart && (c == "." || c == "'"))
      roff += "\\&";
    roff += c == "\\" ? "\\e" : c == "-" ? "\\-" : std::string(c);
    lineStart = false;
    previous = c;
  }
  return roff;
}

std::string Bold(std::string_view text) {
  return "\\fB" + Roff(text, /*word=*/true) + "\\fR";
}

std::string Italic(std::string_view text) {
  return "\\fI" + Roff(text, /*word=*/true) + "\\fR";
}

constexpr Style kTerminal{AsItIs, AsItIs};
constexpr Style kManual{Bold, Italic};

std::string Label(const Option& option, const Style& style) {
  std::string label;
  if (!option.shortName.empty())
    label = style.typed(option.shortName) + ", ";
  label += style.typed(option.name);
  if (!option.value.empty())
    label += " " + style.replaced(option.value);
  return label;
}

std::string Synopsis(const Command& command, const Style& style) {
  std::string synopsis = style.typed("zantrel") + " " + style.typed(command.name);
  for (std::size_t k = 0; k < command.files.size(); ++k) {
    const bool optional = k + command.optionalFiles >= command.files.size();
    synopsis += optional ? " [" + style.replaced(command.files[k]) + "]"
                         : " " + style.replaced(command.files[k]);
  }
  for (const Option& option : command.options) {
    synopsis += " [" + style.typed(option.shortName.empty() ? option.name : option.shortName);
    if (!option.value.empty())
      synopsis += " " + style.replaced(option.value);
    synopsis += "]";
  }
  return synopsis;
}

// Each line of the text after `indent` spaces.
std::string Indented(std::string_view text, std::size_t indent) {
  std::string lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines += std::string(indent, ' ') + std::string(text.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return lines;
}

// The options one a row, their labels at `indent`, their helps lined up in one column.
std::string OptionRows(const std::vector<const Option*>& options, std::size_t indent) {
  std::size_t column = kHelpColumn;
  for (const Option* option : options)
    column = std::max(column, indent + Columns(Label(*option, kTerminal)) + 2);
  std::string rows;
  for (const Option* option : options) {
    const std::string label = Label(*option, kTerminal);
    rows += std::string(indent, ' ') + label +
            Indented(option->help, column).substr(indent + Columns(label));
  }
  return rows;
}

bool Takes(const Command& command, std::string_view option) {
  return std::any_of(command.options.begin(), command.options.end(),
                     [option](const Option& taken) { return taken.name == option; });
}

// An option that more than one command takes is told of once, after the commands.
bool Shared(const Option& option) {
  return std::count_if(std::begin(kCommands), std::end(kCommands),
                       [&option](const Command* c) { return Takes(*c, option.name); }) > 1;
}

std::vector<const Option*> OwnOptions(const Command& command) {
  std::vector<const Option*> own;
  for (const Option& option : command.options) {
    if (!Shared(option))
      own.push_back(&option);
  }
  return own;
}

// The options several commands share, as the first of them declares each, and the program's own.
std::vector<const Option*> CommonOptions() {
  std::vector<const Option*> common;
  for (const Command* command : kCommands) {
    for (const Option& option : command->options) {
      if (Shared(option) && std::none_of(common.begin(), common.end(), [&option](const Option* o) {
            return o->name == option.name;
          }))
        common.push_back(&option);
    }
  }
  common.push_back(&kHelp);
  common.push_back(&kVersion);
  return common;
}

}  // namespace

std::string ProgramHelp() {
  std::string text = "用法：\n";
  if (kWindow) {
    const std::string_view program = "  zantrel";
    text += std::string(program) + std::string(kHelpColumn - program.size(), ' ') +
            std::string(kWindowOpens) + "\n";
  }
  for (const Command* command : kCommands) {
    text += "  " + Synopsis(*command, kTerminal) + "\n" + Indented(command->help, 6) +
            OptionRows(OwnOptions(*command), 6);
  }
  return text + "\n" + OptionRows(CommonOptions(), 2) + "\n" + std::string(kFilesRead) +
         "\n退出状态：" + std::string(kExitStatuses) + "\n";
}

std::string CommandHelp(const Command& command) {
  std::vector<const Option*> options;
  for (const Option& option : command.options)
    options.push_back(&option);
  options.push_back(&kHelp);
  return "用法：" + Synopsis(command, kTerminal) + "\n\n" + std::string(command.help) +
         "\n\n选项：\n" + OptionRows(options, 2);
}

std::string ManPage() {
  const auto tagged = [](const std::vector<const Option*>& options) {
    std::string paragraphs;
    for (const Option* option : options)
      paragraphs += ".TP\n" + Label(*option, kManual) + "\n" + Roff(option->help) + "\n";
    return paragraphs;
  };
  // Left-aligned, as a justified line of Chinese beside ASCII words would be stretched at its few
  // spaces, and no word hyphenated, as the words are the options' names.
  std::string page = ".TH ZANTREL 1 \"\" \"zantrel " ZANTREL_VERSION
                     "\"\n.ad l\n.nh\n.SH 名称\nzantrel \\- " +
                     Roff(kWhatItIs) + "\n.SH 概述\n";
  if (kWindow)
    page += Bold("zantrel") + "\n.br\n";
  for (const Command* command : kCommands)
    page += Synopsis(*command, kManual) + "\n.br\n";
  page += Bold("zantrel") + " [" + Label(kHelp, kManual) + "] [" + Label(kVersion, kManual) +
          "]\n.SH 描述\n";
  if (kWindow)
    page += Roff("不带参数时，zantrel " + std::string(kWindowOpens) + "。") + "\n.PP\n";
  page += Roff(kFilesRead) + "\n.SH 命令\n";
  for (const Command* command : kCommands) {
    page += ".SS\n" + Synopsis(*command, kManual) + "\n" + Roff(command->help) + "\n" +
            tagged(OwnOptions(*command));
  }
  return page + ".SH 选项\n" + tagged(CommonOptions()) + ".SH 退出状态\n" + Roff(kExitStatuses) +
         "\n";
}

}  // namespace zantrel::cli
