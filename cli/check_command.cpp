// zantrel check: the rows of the list that would break the mod's code, or may not do what was
// meant, each on a line as compilers name one, before the mod is built.
#include <algorithm>

#include "cli/command.h"
#include "cli/command_line.h"
#include "workflow/localisation.h"

namespace zantrel::cli {
namespace {

Outcome Check(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace

const Command kCheck{
    .name = "check",
    .files = {"源码", "翻译文本"},
    .filesWanted = "check 需要一个源码文件和一个翻译文本文件。",
    .options = {},
    .help =
        "在编译模组之前检查翻译文本：每个问题一行，写成“翻译文本:行号: 警告: 说明 [类别]”。\n"
        "警告是会破坏代码的行（quote 引号、escape 转义、placeholder 占位符、code 代码名、\n"
        "shape 格式）；注意是可能不合本意的行（repeat 重复、case 大小写、space 空格、\n"
        "unmatched 未匹配）。有警告时退出状态为 3。",
    .execute = Check,
};

namespace {

Outcome Check(const Arguments& arguments, std::ostream& out, std::ostream& /*err*/) {
  Result<SourceAndList> files = ReadSourceAndList(arguments);
  if (!files)
    return StopFor(files.failure());
  const Text& source = files->source.text;
  const std::vector<Finding> findings = CheckLocalisation(
      files->list.list.text,
      LocaliseSource(source, std::move(files->list.table), /*landings=*/true), source);
  out << FindingLines(arguments.files[1], findings);
  if (!out.flush())
    return Stop{kExitTrouble, Say("无法写入标准输出。\n")};
  if (std::any_of(findings.begin(), findings.end(),
                  [](const Finding& finding) { return BreaksTheCode(finding.kind); }))
    return Stop{kExitBreaks, ""};
  return std::nullopt;
}

}  // namespace
}  // namespace zantrel::cli
