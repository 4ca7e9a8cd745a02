// The words for each failure, which both faces use.
#pragma once

#include <optional>
#include <string_view>

#include "localise/failure.h"
#include "text/file_encoding.h"

namespace zantrel {

// Whether the failure's message names its file.
[[nodiscard]] bool IsAboutAFile(Problem problem);

// The message up to where the file's name goes (all of it, when it names none), in the code page:
// a rejected list's names the line and its first characters.
[[nodiscard]] Text MessageBeforeFile(const Failure& failure);

// The whole message as the window shows it, in the code page: the message, the file, and the
// system's cause in full-width parentheses, as the system words it under the user's locale.
[[nodiscard]] Text FailureMessage(const Failure& failure);

// What the window says of a file, or of a paste when there is no file, that it loaded only up to
// a zero character.
[[nodiscard]] Text CutAtZeroMessage(const CutAtZero& cut, std::optional<std::string_view> file);

}  // namespace zantrel
