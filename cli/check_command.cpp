// zantrel check SOURCE LIST: the rows of the list that would break the mod's code, or may not do
// what was meant, each on a line as compilers name one, before the mod is built.
#include <algorithm>

#include "cli/command.h"
#include "cli/command_line.h"
#include "workflow/localisation.h"

namespace zantrel::cli {

Outcome RunCheck(const Arguments& arguments, std::ostream& out, std::ostream& /*err*/) {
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

}  // namespace zantrel::cli
