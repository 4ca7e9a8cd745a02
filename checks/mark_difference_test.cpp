/*
 * Runs a table of originals and translations through CompareMarks and checks its missing, extra,
 * reordered and look-alike results by their text. Translations and expected look-alikes are
 * written in UTF-8 and converted to and from the code page, so full-width characters reach
 * CompareMarks as the code page's bytes.
 */
#include "checks/mark_difference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/code_page.h"

namespace zantrel {
namespace {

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
    // CompareMarks reads code-page text, so the UTF-8 translation is converted first; the
    // originals here are plain ASCII and go in as they are.
    const Text translation = Utf8ToAnsi(c.translation);
    const MarkDifference d = CompareMarks(c.original, translation);
    std::vector<std::string_view> missing;
    std::vector<std::string_view> extra;
    std::vector<std::string> lookAlikes;
    for (const Mark& mark : d.missing)
      missing.push_back(mark.text);
    for (const Mark& mark : d.extra)
      extra.push_back(mark.text);
    // Look-alikes are views into the code-page translation, so each is turned back into an owned
    // UTF-8 string to compare with the case's expectation.
    for (const std::string_view lookAlike : d.lookAlikes)
      lookAlikes.push_back(AnsiToUtf8(lookAlike));
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(extra, c.extra);
    EXPECT_EQ(d.reordered, c.reordered);
    EXPECT_EQ(lookAlikes, std::vector<std::string>(c.lookAlikes.begin(), c.lookAlikes.end()));
  }
}

}  // namespace
}  // namespace zantrel
