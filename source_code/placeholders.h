// The marks in a string that the mod's code reads rather than the player: the placeholders a
// format call fills and the markup tags a text renderer draws. A translation that loses one makes
// the call throw or print the wrong value, or shows the tag as text.
#pragma once

#include <string_view>
#include <vector>

#include "text/text.h"

namespace zantrel {

enum class MarkKind {
  kIndexed,        // {0}, {0:N2}, {1,-8}
  kNamed,          // {name}, {player.Name}: an interpolated string's holes
  kPrintf,         // %s, %5.2f: filled in order
  kPrintfIndexed,  // %1$s
  kPositional,     // %1
  kTag,            // <color=#ff0000>, </b>, <br>
};

struct Mark {
  MarkKind kind;
  std::string_view text;  // as the string holds it
  bool operator==(const Mark&) const = default;
};

// The marks of a string's contents (between its quotes), in order. {{ and }} are braces; a % is a
// percent sign unless a conversion follows it at once (so not in "50% off"), and %% is one. A tag
// is a closing tag, a tag with a value (<size=20>), or one of the rich-text and HTML tags by name.
[[nodiscard]] std::vector<Mark> FindMarks(std::string_view contents);

}  // namespace zantrel
