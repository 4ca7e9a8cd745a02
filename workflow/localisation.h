// "汉化字符串" from the texts to the result file, for the window's boxes and the command line's
// files alike.
#pragma once

#include <optional>
#include <string_view>

#include "checks/row_checks.h"
#include "localise/failure.h"
#include "localise/localisation_report.h"
#include "localise/translation_engine.h"
#include "localise/translation_table.h"
#include "text/file_encoding.h"

namespace zantrel {

struct Localisation {
  TranslationTable table;
  Translation translation;
};

// Reads the list and applies it to the source: every row on the first occurrence of its find left
// by the rows before, then the closing fix-up. Fails when the list is rejected, before any row is
// applied. With `landings`, it records where each row landed, for CheckLocalisation.
[[nodiscard]] Result<Localisation> LocaliseSource(std::string_view source, std::string_view list,
                                                  bool landings = false);

// The same with the list read already.
[[nodiscard]] Localisation LocaliseSource(std::string_view source, TranslationTable table,
                                          bool landings = false);

// What the list's rows break in the source's code, or may not do as meant, each judged where it
// landed: `localisation` is the list's, with landings.
[[nodiscard]] std::vector<Finding> CheckLocalisation(std::string_view list,
                                                     const Localisation& localisation,
                                                     std::string_view source);

// What the run changed: the rows that replaced nothing and the strings left as they were.
[[nodiscard]] LocalisationReport ReportOf(const Localisation& localisation,
                                          std::string_view source);

// The result file's path: the program's folder, '/', and the name in the ANSI code page.
[[nodiscard]] Text ResultFilePath(std::string_view programDirectory);

// Writes the result file in the program's folder, whole or not at all, so that an earlier result
// is never passed off as this one. Fails with kResultUnwritable and the system's cause.
[[nodiscard]] std::optional<Failure> WriteResultFile(std::string_view programDirectory,
                                                     std::string_view text, FileEncoding encoding);

}  // namespace zantrel
