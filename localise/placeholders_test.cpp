/*
 * Tests FindMarks and CompareMarks from tables of labelled cases. The first table gives the marks,
 * with their kinds, that FindMarks must report for strings that mix real placeholders and tags
 * with text that only looks like them. The second compares an original with a translation and
 * checks the missing, extra, reordered and look-alike results.
 */
#include "localise/placeholders.h"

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
    // Pairs of kind and text, so a wrong kind and a wrong span both fail.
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
    // The views in found point into c.contents, which lives until found has been compared.
    for (const Mark& mark : FindMarks(c.contents))
      found.emplace_back(mark.kind, mark.text);
    EXPECT_EQ(found, c.marks);
  }
}

// Worked example, "unindexed printf in order": %s and %d both pair up, so missing and extra stay
// empty, but their order flips and reordered is set; indexed and positional forms may swap freely.
TEST(Placeholders, CompareAsTheCodeReadsThem) {
  struct Case {
    const char* label;
    std::string_view original;
    std::string_view translation;  // UTF-8
    std::vector<std::string_view> missing;
    std::vector<std::string_view> extra;
    bool reordered;
    std::vector<std::string_view> lookAlikes;  // UTF-8
  } cases[] = {
      {"tags without case", "<B>x</B>", "<b>y</b>", {}, {}, false, {}},
      {"each as often", "%s and %s", "%s", {"%s"}, {}, false, {}},
      {"indexed ones repeated", "{0} or {0}", "{0}", {"{0}"}, {}, false, {}},
      {"positional ones in any order", "%1 from %2", "%2 的 %1", {}, {}, false, {}},
      {"indexed printf in any order", "%1$s from %2$s", "%2$s 的 %1$s", {}, {}, false, {}},
      {"unindexed printf in order", "%s from %d", "%d 的 %s", {}, {}, true, {}},
      {"an index is no kind of printf", "%1", "{1}", {"%1"}, {"{1}"}, false, {}},
      {"full-width tags",
       "<b>x</b>",
       "＜ｂ＞粗＜／ｂ＞",
       {"<b>", "</b>"},
       {},
       false,
       {"＜ｂ＞", "＜／ｂ＞"}},
      {"a look-alike of nothing missing is text", "{0}", "{0} ％ｏ", {}, {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The translation goes to the ANSI code page because CompareMarks reads code-page bytes, and
    // an 0xA3 byte is what starts the look-alike search.
    const Text translation = Utf8ToAnsi(c.translation);
    // The originals stay as written: every one here is plain ASCII.
    const MarkDifference d = CompareMarks(c.original, translation);
    std::vector<std::string_view> missing;
    std::vector<std::string_view> extra;
    // Look-alikes are views into the ANSI translation, so they are turned back into owned UTF-8
    // strings to compare with the table.
    std::vector<std::string> lookAlikes;
    for (const Mark& mark : d.missing)
      missing.push_back(mark.text);
    for (const Mark& mark : d.extra)
      extra.push_back(mark.text);
    for (const std::string_view lookAlike : d.lookAlikes)
      lookAlikes.push_back(AnsiToUtf8(lookAlike));
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(extra, c.extra);
    EXPECT_EQ(d.reordered, c.reordered);
    // The table's views are copied into strings so both vectors share one element type.
    EXPECT_EQ(lookAlikes, std::vector<std::string>(c.lookAlikes.begin(), c.lookAlikes.end()));
  }
}

}  // namespace
}  // namespace zantrel
