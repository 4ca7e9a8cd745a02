/*
 * Checks FindMarks on a table of contents, comparing the kind and text of every mark found, in
 * order, with the expected list. The cases hold each kind of mark and forms that must yield none:
 * doubled braces, %%, a percent sign before a blank or a non-conversion, and unknown names in
 * angle brackets. They also hold a code point escape's braces and contents in a double-byte code
 * page.
 */
#include "source_code/placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/code_page.h"

namespace zantrel {
namespace {

using K = MarkKind;

TEST(Placeholders, TellMarksFromText) {
  struct Case {
    const char* label;
    Text contents;
    // Expected marks in the order FindMarks returns them; an empty list means every brace, percent
    // sign and bracket in the contents is text.
    std::vector<std::pair<MarkKind, std::string_view>> marks;
  } cases[] = {
      {"indexed, with format and alignment",
       "{0} of {1:N2} at {2,-8}",
       {{K::kIndexed, "{0}"}, {K::kIndexed, "{1:N2}"}, {K::kIndexed, "{2,-8}"}}},
      {"named and interpolated",
       "{name} has {player.Name} and {(int)(p * 100)}",
       {{K::kNamed, "{name}"}, {K::kNamed, "{player.Name}"}, {K::kNamed, "{(int)(p * 100)}"}}},
      {"doubled braces are braces", "{{0}} and {{name}}", {}},
      {"printf",
       "%s: %5.2f, %-3d, %ld, 100%%",
       {{K::kPrintf, "%s"}, {K::kPrintf, "%5.2f"}, {K::kPrintf, "%-3d"}, {K::kPrintf, "%ld"}}},
      {"indexed printf and positional",
       "%1$s %2$d %1 %10",
       {{K::kPrintfIndexed, "%1$s"},
        {K::kPrintfIndexed, "%2$d"},
        {K::kPositional, "%1"},
        {K::kPositional, "%10"}}},
      {"percent signs that are text", "50% off, 50% done, 100%, 5%. -10%-20%", {}},
      {"tags",
       "<color=#ff0000>x</color> <b>y</b><br/><size=20><sprite name=coin>",
       {{K::kTag, "<color=#ff0000>"},
        {K::kTag, "</color>"},
        {K::kTag, "<b>"},
        {K::kTag, "</b>"},
        {K::kTag, "<br/>"},
        {K::kTag, "<size=20>"},
        {K::kTag, "<sprite name=coin>"}}},
      {"angle brackets that are text", "a < b > c, <file>, <Press any key>", {}},
      {"a code point escape's braces", "\\u{4E2D} {0}", {{K::kIndexed, "{0}"}}},
      {"braces and a percent sign in Chinese",
       Utf8ToAnsi("成功率{0}%，{名字}"),
       {{K::kIndexed, "{0}"}}},
      // The second byte of 81 7B is '{', and of 81 7D '}': neither opens or closes a mark.
      {"a brace as a character's second byte",
       "\x81\x7B"
       "0} {0\x81\x7D",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::pair<MarkKind, std::string_view>> found;
    // Each Mark becomes a pair so the whole list compares in one EXPECT_EQ. In "-10%-20%" the
    // first percent sign takes '-' as a flag and "20" as a width, but the '%' after them is no
    // conversion letter, so PercentMarkEnd returns 0.
    for (const Mark& mark : FindMarks(c.contents))
      found.emplace_back(mark.kind, mark.text);
    EXPECT_EQ(found, c.marks);
  }
}

}  // namespace
}  // namespace zantrel
