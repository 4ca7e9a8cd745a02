// The paths Windows' wide API takes, made from the program's ANSI paths.
#pragma once

#include <string>
#include <string_view>

namespace zantrel {

// The full path of an ANSI path in UTF-16, as the system completes it against the current folder,
// in the form that passes the 260-character limit of the classic API: a full path that long, or
// longer, gets the prefix \\?\ (\\?\UNC\ for a share). Empty where the system cannot complete it.
[[nodiscard]] std::wstring WidePath(std::string_view ansiPath);

// The prefixed form of a full path (see WidePath). One that needs no prefix, or has one, or is
// no drive path or share (a device, a relative path), stays as it is.
[[nodiscard]] std::wstring LongPathForm(std::wstring_view fullPath);

}  // namespace zantrel
