// Where Texts cross into Qt's strings and back: box and message texts through the code page's
// lossless crossing, paths through the file system's encoding.
#pragma once

#include <QString>

#include <string_view>

#include "text/text.h"

namespace zantrel {

[[nodiscard]] QString ToQString(std::string_view text);

[[nodiscard]] QString ToQtPath(std::string_view ansiPath);
[[nodiscard]] Text FromQtPath(const QString& path);

}  // namespace zantrel
