/*
 * Joins list parsing, the translation engine, the row checks and the report into the steps one run
 * takes. A run starts with LocaliseSource, which keeps the parsed table beside the translation it
 * produced. CheckLocalisation and ReportOf then read both halves of that Localisation. Row indices
 * in the translation's per-row results stay aligned with the table's rows.
 */
#include "workflow/localisation.h"

#include "files/system.h"
#include "text/code_page.h"
#include "workflow/user_files.h"

namespace zantrel {

Result<Localisation> LocaliseSource(std::string_view source, std::string_view list, bool landings) {
  Result<TranslationTable> table = ParseTranslationList(list);
  // A rejected list returns here, so the source is never touched.
  if (!table)
    return table.failure();
  return LocaliseSource(source, std::move(*table), landings);
}

Localisation LocaliseSource(std::string_view source, TranslationTable table, bool landings) {
  // The table is read here by reference and only moved into the result afterwards, so the
  // translation sees the rows intact.
  Translation translation = TranslateSourceWithMatches(source, table, landings);
  return Localisation{std::move(table), std::move(translation)};
}

std::vector<Finding> CheckLocalisation(std::string_view list, const Localisation& localisation,
                                       std::string_view source) {
  return CheckRows(list, localisation.table, localisation.translation, source);
}

LocalisationReport ReportOf(const Localisation& localisation, std::string_view source) {
  return ReportLocalisation(localisation.table, localisation.translation.rowMatched, source,
                            localisation.translation.untouched);
}

Text ResultFilePath(std::string_view programDirectory) {
  // The name is converted into the code page so that the whole path shares one encoding with
  // `programDirectory`.
  return ConcatText({programDirectory, Text(1, kPathSeparator), Utf8ToAnsi("替代翻译完成.txt")});
}

std::optional<Failure> WriteResultFile(std::string_view programDirectory, std::string_view text,
                                       FileEncoding encoding) {
  std::optional<Failure> failure = WriteTextFile(ResultFilePath(programDirectory), text, encoding);
  // Only the problem is relabelled; the path and the system's cause from WriteTextFile stay as
  // they were.
  if (failure)
    failure->problem = Problem::kResultUnwritable;
  return failure;
}

}  // namespace zantrel
