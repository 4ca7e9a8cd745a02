// The words for each failure, which both faces use.
#pragma once

#include <string_view>

#include "localise/failure.h"

namespace zantrel {

// Whether the failure's message names its file.
[[nodiscard]] bool IsAboutAFile(Problem problem);

// The message that begins what the user is told, in UTF-8: for a failure about a file, the file's
// name follows it.
[[nodiscard]] std::string_view FailurePhrase(Problem problem);

// The whole message as the window shows it, in the code page: the phrase, the file, and the
// system's cause in full-width parentheses, as the system words it under the user's locale.
[[nodiscard]] Text FailureMessage(const Failure& failure);

}  // namespace zantrel
