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

// How a translation's marks differ from its original's. Every kind may change order but not
// number; printf conversions without an index are filled in order, so they must keep it too.
struct MarkDifference {
  std::vector<Mark> missing;  // the original's, not in the translation (original order)
  std::vector<Mark> extra;    // the translation's, not in the original
  bool reordered = false;     // printf conversions the same, in another order
  // Full-width characters in the translation that read as a missing mark once made half-width
  // (｛０｝, ％s, ＜b＞), as the translation spells them; their marks are still in `missing`.
  std::vector<std::string_view> lookAlikes;

  [[nodiscard]] bool empty() const { return missing.empty() && extra.empty() && !reordered; }
};

[[nodiscard]] MarkDifference CompareMarks(std::string_view original, std::string_view translation);

}  // namespace zantrel
