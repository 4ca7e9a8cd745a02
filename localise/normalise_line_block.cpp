/*
 * Trims one CR LF from each end of a block, then one regex deletes the line breaks that would
 * leave blank lines.
 */
#include "localise/normalise_line_block.h"

#include "regex/regex_object.h"

namespace zantrel {
namespace {
constexpr std::string_view kCrLf = "\r\n";
}  // namespace

Text NormaliseLineBlock(std::string_view text) {
  Text block(text);
  if (CompareText(TextLeft(block, 2), kCrLf) == 0)
    block = TextRight(block, TextLength(block) - 2);
  if (CompareText(TextRight(block, 2), kCrLf) == 0)
    block = TextLeft(block, TextLength(block) - 2);
  RegexObject regex;
  regex.Create("(?:^\\r|\\n$)", block);
  return regex.ReplaceMatches("");
}

}  // namespace zantrel
