#include "localise/extract_quoted_strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "desktop/fake_desktop.h"
#include "localise/commands.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

const Text kNoMatch = Utf8ToAnsi("匹配失败，请检检查正则语句是否有误，数量：0");

TEST(ExtractQuotedStrings, ListsTheQuotedStringsOnePerLine) {
  struct Case {
    const char* label;
    std::string_view source;
    std::string_view extracted;
    std::int32_t count;
  } cases[] = {
      {"two strings", "a = \"Hello\"; b = \"World\";", "Hello\r\nWorld", 2},
      {"only the empty string", "x = \"\";", "", 1},
      {"empty, then x", "\"\" \"x\"", "x", 2},
      {"x, empty, y", "\"x\" \"\" \"y\"", "x\r\ny", 3},
      {"x, then empty: a lone CR", "\"x\" \"\"", "x\r", 2},
      {"the same string twice", "\"a\" \"a\"", "a\r\na", 2},
      {"a quote without partner before LF is passed over", "\"abc\r\ndef\" \"g\"", " ", 1},
      {"a backslash escapes nothing", "\"a\\\"b\"", "a\\", 1},
      {"Chinese and invalid bytes", "\"\xD6\xD0\xCE\xC4\" \"\x80\xFF\" \"\xB0\"",
       "\xD6\xD0\xCE\xC4\r\n\x80\xFF\r\n\xB0", 3},
      {"CR inside a string", "\"a\rb\"", "a\rb", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeDesktop desktop;
    desktop.boxes[Box::编辑框2] = "before";
    EXPECT_EQ(ExtractQuotedStrings(desktop, c.source), c.count);
    EXPECT_EQ(desktop.boxes[Box::编辑框2], c.extracted);
    EXPECT_TRUE(desktop.messages.empty());
  }
}

TEST(ExtractQuotedStrings, NothingQuotedKeepsTheBoxAndSaysSo) {
  for (std::string_view source : {"", "no quotes", "\"a\r\nb\"", "\"unclosed"}) {
    SCOPED_TRACE(::testing::PrintToString(source));
    FakeDesktop desktop;
    desktop.boxes[Box::编辑框2] = "before";
    EXPECT_EQ(ExtractQuotedStrings(desktop, source), 0);
    EXPECT_EQ(desktop.boxes[Box::编辑框2], "before");
    EXPECT_EQ(desktop.messages,
              (std::vector<FakeDesktop::Message>{{kNoMatch, kStyleStop, Text(kDefaultCaption)}}));
  }
}

TEST(ExtractStringsCommand, ReadsTheSourceBoxAndLeavesIt) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框1] = "Say(\"Hi\");\r\nSay(\"Bye\");\r\n";
  ExtractStringsCommand(desktop);
  EXPECT_EQ(desktop.boxes[Box::编辑框2], "Hi\r\nBye");
  EXPECT_EQ(desktop.boxes[Box::编辑框1], "Say(\"Hi\");\r\nSay(\"Bye\");\r\n");
}

// A real mod, pasted as a translator would: every extracted line is a string that stands between
// quotes in the source, in source order.
TEST(ExtractStringsCommand, RealModSource) {
  const char* corpus = std::getenv("ZANTREL_CORPUS");
  const std::string path = std::string(corpus ? corpus : "") + "/taiwu-mods.cs";
  std::ifstream file(path, std::ios::binary);
  if (!file)
    GTEST_SKIP() << "THE REAL MOD IS MISSING: no " << path
                 << " (configure with -DZANTREL_CORPUS_DIR=<folder of the real mod sources>)";
  std::stringstream utf8;
  utf8 << file.rdbuf();
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框1] = Utf8ToAnsi(utf8.str());
  ExtractStringsCommand(desktop);
  const Text& source = desktop.boxes[Box::编辑框1];
  const Text& extracted = desktop.boxes[Box::编辑框2];
  ASSERT_FALSE(extracted.empty());
  std::size_t from = 0;
  for (const Text& line : SplitText(extracted, "\r\n")) {
    const std::size_t at = source.find("\"" + line + "\"", from);
    ASSERT_NE(at, Text::npos) << line;
    from = at + line.size() + 1;
  }
}

}  // namespace
}  // namespace zantrel
