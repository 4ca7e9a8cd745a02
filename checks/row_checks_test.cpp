/*
 * Tests CheckRows along the path the command takes: each UTF-8 list and fixture source is
 * converted to the code page, parsed, run through the engine with landings and checked.
 * ExpectFindings keeps only findings of the kind under test and demands either none or exactly
 * one, on the expected line, whose explanation holds an expected phrase. Fixtures in C#,
 * JavaScript and Lua let syntax-dependent checks such as verbatim strings, escapes and table keys
 * run in each language's form. Further tests cover a list with no findings, the order findings
 * come in, the split into warnings and notices and, when corpus files are present, real mod
 * sources.
 */
#include "checks/row_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localise/testing/corpus.h"
#include "localise/testing/workloads.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// Each fixture holds its strings in its own language's syntax.
constexpr std::string_view kCSharp = R"cs(enum Mode { Reduced, Full }
public enum Speed : byte
{
    [Description("slow")] Slow = 1, // the default
    Fast = (1 << 2),
}
class Menu
{
    void reset() {}
    void Cancel() {}
    void Draw(Dictionary<string, string> dict)
    {
        Label("Hello");
        Label("Save game");
        Label(string.Format("Gold: {0}", gold));
        Label(string.Format("{0} of {1}", done, all));
        Label(string.Format("Price {0:N2}", price));
        Label(string.Format("{{0}} is literal, {0} is not", x));
        Label($"Hello {name}");
        Label("Line one\nLine two");
        Label("Say \"hi\"");
        Label("<color=#ff0000>Danger</color> zone");
        Label("<b>Bold</b> and <i>italic</i>");
        Label("OK");
        Label("Cancel");
        Label("HP");
        Label("50% off");
        Label("OFF");
        Label("Yes"); Label("Yes"); Label("Yes");
        Title("--- Menu ---");
        Say("你好。");
        var icon = Load("icon.png");
        var sword = Load("assets/icons/sword.png");
        var text = dict["key"];
        var mode = (Mode)Enum.Parse(typeof(Mode), "Reduced");
        var speed = Enum.Parse<Speed>("Fast");
        var title = T("ui.title");
        var glow = Get("glowScale");
        var hp = Get("max_hp");
        Run("reset");
        Log(@"Saved to C:\Mods\");
        Log(@"He said ""hi""");
        Log($@"Saved {count} files to C:\Mods");
    }
}
)cs";

constexpr std::string_view kJavaScript = R"js(const messages = {
  greet: "Hello, %s! You have %d new messages.",
  cafe: "Caf\u00e9 is open",
};
alert(labels["title"]);
const fruits = ["Apple", "Pear"];
const menu = [["Start game", "start"], ["Load game", "load"]];
)js";

// t["name"] is a table key, L["Close"] is a key of a table obtained from GetLocale, and "%d items"
// against "50% done" separates a printf conversion from text.
constexpr std::string_view kLua = R"lua(local t = {}
t["name"] = "Sword"
print(string.format("%d items", n))
print("Progress: 50% done")
local tab = "Tab\there"
local msg = "Welcome %s"
local L = LibStub("AceLocale-3.0"):GetLocale("Mod")
frame:SetText(L["Close"])
)lua";

// The findings of a list (UTF-8) over a source (UTF-8), through the parse and the engine as the
// command runs them.
std::vector<Finding> Check(std::string_view list, std::string_view source) {
  // Both are converted first, since the parser and CheckRows read code-page text.
  const Text ansiList = Utf8ToAnsi(list);
  const Text ansiSource = Utf8ToAnsi(source);
  const Result<TranslationTable> table = ParseTranslationList(ansiList);
  if (!table) {
    // A list the parser rejects fails the case at the rejected line instead of running any check.
    ADD_FAILURE() << "the list is rejected at line " << table.failure().line;
    return {};
  }
  // Passing true records landings, which CheckRows needs to judge each row where it lands.
  return CheckRows(ansiList, *table, TranslateSourceWithMatches(ansiSource, *table, true),
                   ansiSource);
}

// Renders findings for failure messages, one per line as "line: explanation [kind]", or " none" so
// the message reads "all findings: none".
std::string Printed(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += "\n  " + std::to_string(f.line) + ": " + AnsiToUtf8(f.explanation) + " [" +
            std::string(CheckKindWord(f.kind)) + "]";
  }
  return text.empty() ? " none" : text;
}

// A list over a fixture, and where a finding of the kind under test must be: on `line` (0: on no
// line), its explanation holding `says`.
struct Case {
  const char* label;
  std::string_view source;
  std::string_view list;
  // The list line, from 1, where the single finding must be, or 0 for none.
  std::size_t line;
  // Left empty on cases expecting no finding, where it is never read.
  std::string_view says = {};
};

void ExpectFindings(CheckKind kind, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<Finding> all = Check(c.list, c.source);
    std::vector<Finding> ofKind;
    for (const Finding& f : all) {
      if (f.kind == kind)
        ofKind.push_back(f);
    }
    if (c.line == 0) {
      EXPECT_TRUE(ofKind.empty()) << "all findings:" << Printed(all);
      continue;
    }
    // An ASSERT failure returns from ExpectFindings, so the remaining cases of that call are not
    // run.
    ASSERT_EQ(ofKind.size(), 1u) << "all findings:" << Printed(all);
    EXPECT_EQ(ofKind[0].line, c.line);
    // Compared in the code page, so the expected phrase is converted the same way the explanation
    // was.
    EXPECT_NE(ofKind[0].explanation.find(Utf8ToAnsi(c.says)), Text::npos)
        << AnsiToUtf8(ofKind[0].explanation);
  }
}

// A row written whole in full-width quotes is folded by the parse and gives nothing, while
// full-width quotes inside a translation become ASCII quotes and are named in the message.
TEST(CheckRows, QuoteThatEndsTheString) {
  ExpectFindings(CheckKind::kQuote,
                 {
                     {"a quote in the translation", kCSharp, R"("Hello"---"他说"你好"")", 1,
                      "译文中的双引号会提前结束字符串"},
                     {"full-width quotes inside, folded by the parse", kCSharp,
                      R"("Hello"---"他说“你好”")", 1, "全角引号“被转换成英文双引号"},
                     {"escaped quotes kept", kCSharp, R"("Say \"hi\""---"说 \"你好\"")", 0},
                     {"a whole row in full-width quotes", kCSharp, "“Hello”---“你好”", 0},
                     {"a verbatim string's doubled quotes kept", kCSharp,
                      R"("He said ""hi"""---"他说""你好""")", 0},
                     {"a single quote in a verbatim string", kCSharp,
                      R"("He said ""hi"""---"他说"你好"")", 1, "双引号"},
                 });
}

// The cut-piece cases end their original in a backslash; the translation must keep it last, or its
// quote closes the string. Verbatim and $@ strings show backslashes that are no escapes.
TEST(CheckRows, EscapeLostOrClosingQuoteEscaped) {
  ExpectFindings(
      CheckKind::kEscape,
      {
          {"a trailing backslash", kCSharp, R"("Hello"---"你好\")", 1, "反斜杠"},
          {"an escaped backslash at the end", kCSharp, R"("Hello"---"你好\\")", 0},
          {"the backslash of a piece cut at an escaped quote dropped", kCSharp,
           R"("Say \"---"说 ")", 1, "原文末尾的反斜杠"},
          {"and kept", kCSharp, R"("Say \"---"说 \")", 0},
          {"a line break kept", kCSharp, R"("Line one\nLine two"---"第一行\n第二行")", 0},
          {"a line break dropped", kCSharp, R"("Line one\nLine two"---"第一行第二行")", 1,
           R"(原文的转义 \n 在译文中没有了)"},
          {"a line break changed", kCSharp, R"("Line one\nLine two"---"第一行\t第二行")", 1,
           R"(\n 在译文中变成了 \t)"},
          {"a \\u escape dropped", kJavaScript, R"("Caf\u00e9 is open"---"咖啡馆开门了")", 1,
           R"(\u00e9)"},
          {"a tab kept in Lua", kLua, R"("Tab\there"---"制表\t这里")", 0},
          {"a backslash that escapes nothing", kCSharp, R"("Hello"---"存到 C:\新文件夹")", 1,
           "不是有效的转义"},
          {"a verbatim string's backslashes are themselves", kCSharp,
           R"("Saved to C:\Mods\"---"已保存到 C:\模组\")", 0},
          {"also after $@", kCSharp,
           R"("Saved {count} files to C:\Mods"---"已保存 {count} 个文件到 C:\模组")", 0},
      });
}

// Besides losses, reorders and extra marks, these cover look-alikes: full-width braces and a
// full-width percent sign are reported as full-width characters, not as plain losses.
TEST(CheckRows, PlaceholdersAndTagsKept) {
  ExpectFindings(
      CheckKind::kPlaceholder,
      {
          {"{0} kept", kCSharp, R"("Gold: {0}"---"金币：{0}")", 0},
          {"{0} becomes {1}", kCSharp, R"("Gold: {0}"---"金币：{1}")", 1,
           "原文的占位符 {0} 在译文中没有了，译文多出 {1}"},
          {"{0} dropped", kCSharp, R"("Gold: {0}"---"金币")", 1, "{0} 在译文中没有了"},
          {"indexed ones reordered", kCSharp, R"("{0} of {1}"---"{1} 中的 {0}")", 0},
          {"a format dropped", kCSharp, R"("Price {0:N2}"---"价格 {0}")", 1, "{0:N2}"},
          {"{{0}} is braces, not a placeholder", kCSharp,
           R"("{{0}} is literal, {0} is not"---"{0} 不是字面的")", 0},
          {"an interpolated name translated", kCSharp, R"("Hello {name}"---"你好 {名字}")", 1,
           "{name}"},
          {"%s %d swapped", kJavaScript,
           R"("Hello, %s! You have %d new messages."---"你有 %d 条新消息，%s！")", 1,
           "占位符 %s %d 在译文中的顺序变了"},
          {"%s %d in order", kJavaScript,
           R"("Hello, %s! You have %d new messages."---"%s，你有 %d 条新消息！")", 0},
          {"%d kept in Lua", kLua, R"("%d items"---"%d 件物品")", 0},
          {"50% done is text", kLua, R"("Progress: 50% done"---"进度：一半")", 0},
          {"50% off is text", kCSharp, R"("50% off"---"五折")", 0},
          {"a tag's colour kept", kCSharp,
           R"("<color=#ff0000>Danger</color> zone"---"<color=#ff0000>危险</color>区域")", 0},
          {"tags reordered", kCSharp,
           R"("<b>Bold</b> and <i>italic</i>"---"<i>斜体</i>和<b>粗体</b>")", 0},
          {"a tag dropped", kCSharp, R"("<b>Bold</b> and <i>italic</i>"---"<b>粗体</b>和斜体")", 1,
           "原文的标签 <i> </i> 在译文中没有了"},
          {"full-width braces", kCSharp, R"("Gold: {0}"---"金币：｛０｝")", 1,
           "｛０｝ 是全角字符，不是占位符"},
          {"a full-width percent sign", kLua, R"("Welcome %s"---"欢迎 ％s")", 1,
           "％s 是全角字符，不是占位符"},
      });
}

// Shows both sides of each rule: table keys in three languages against array elements, enum and
// method names against a word a method shares, and names shaped like files, paths or code against
// words.
TEST(CheckRows, OriginalThatIsCode) {
  ExpectFindings(
      CheckKind::kCode,
      {
          {"a dictionary key", kCSharp, R"("key"---"钥匙")", 1, "查找用的键"},
          {"a table key in JavaScript", kJavaScript, R"("title"---"标题")", 1, "查找用的键"},
          {"a table key in Lua", kLua, R"("name"---"名字")", 1, "查找用的键"},
          {"an array's element is no key", kJavaScript, R"("Apple"---"苹果")", 0},
          {"nor the first word of an array in an array", kJavaScript,
           "\"Start game\"---\"开始游戏\"\n\"Load game\"---\"读取游戏\"", 0},
          {"an enum's name", kCSharp, R"("Reduced"---"简化")", 1, "enum Mode 声明的名字"},
          {"an enum's name after attributes and values", kCSharp, R"("Fast"---"快")", 1,
           "enum Speed"},
          {"a declared method's name", kCSharp, R"("reset"---"重置")", 1, "声明的方法名"},
          {"a word that a method shares", kCSharp, R"("Cancel"---"取消")", 0},
          {"a locale table's key is its text", kLua, R"("Close"---"关闭")", 0},
          {"a file name", kCSharp, R"("icon.png"---"图标.png")", 1, "icon.png 是文件名"},
          {"a path", kCSharp, R"("assets/icons/sword.png"---"资源/图标/剑.png")", 1, "文件路径"},
          {"a dotted key", kCSharp, R"("ui.title"---"界面标题")", 1, "ui.title 像是代码中的名字"},
          {"a camel-case name", kCSharp, R"("glowScale"---"发光")", 1, "glowScale"},
          {"a snake-case name", kCSharp, R"("max_hp"---"最大生命")", 1, "max_hp"},
          {"a word", kCSharp, R"("Hello"---"你好")", 0},
          {"words in capitals", kCSharp, "\"OK\"---\"确定\"\n\"HP\"---\"生命\"", 0},
          {"a sentence with a full stop", kCSharp, R"("Save game"---"保存游戏。")", 0},
      });
}

TEST(CheckRows, RowThatIsNotOneQuotedString) {
  ExpectFindings(
      CheckKind::kShape,
      {
          {"no quotes", kCSharp, "Hello---你好\n\"OK\"---\"确定\"", 1, "不是一个带引号的字符串"},
          {"the original's closing quote forgotten", kCSharp,
           "\"Hello---\"你好\"\n\"OK\"---\"确定\"", 1, "原文不是一个带引号的字符串"},
          {"a translation without quotes", kCSharp, "\"Hello\"---你好\n\"OK\"---\"确定\"", 1,
           "译文不是一个带引号的字符串"},
          {"code after the quotes", kCSharp, "\"Hello\");---\"你好\"\n\"OK\"---\"确定\"", 1,
           "原文"},
          {"a --- inside the original", kCSharp, R"("--- Menu ---"---"--- 菜单 ---")", 1,
           "不止一个 ---"},
          {"full-width quotes", kCSharp, "“Hello”---“你好”", 0},
          {"blanks around the separator are no shape", kCSharp,
           "\"Hello\" --- \"你好\"\n\"OK\"---\"确定\"", 0},
      });
}

// Blanks are placed by where they sit around the quotes and the separator; blanks inside the
// quotes belong to the text and give nothing.
TEST(CheckRows, BlanksOutsideTheQuotes) {
  ExpectFindings(
      CheckKind::kSpace,
      {
          {"before the separator", kCSharp, "\"Hello\" ---\"你好\"\n\"OK\"---\"确定\"", 1,
           "原文的引号和 --- 之间有空格"},
          {"after the separator", kCSharp, "\"Hello\"--- \"你好\"\n\"OK\"---\"确定\"", 1,
           "--- 和译文的引号之间有空格"},
          {"before the first quote", kCSharp, R"( "Hello"---"你好")", 1, "原文的引号前有空格"},
          {"a tab after the last quote", kCSharp, "\"Hello\"---\"你好\"\t", 1,
           "译文的引号后有制表符"},
          {"a full-width space", kCSharp, "\"Hello\"　---\"你好\"\n\"OK\"---\"确定\"", 1,
           "全角空格"},
          {"blanks inside the quotes", kCSharp, R"("Hello"---"你 好 ")", 0},
          {"none", kCSharp, R"("Hello"---"你好")", 0},
      });
}

// The fixture calls Label("Yes") three times, so one row for it falls short; rows differing only
// in case share a group, and a kept row counts toward it without being reported on.
TEST(CheckRows, OriginalOccurringMoreOftenThanItsRows) {
  ExpectFindings(
      CheckKind::kRepeat,
      {
          {"one row for three", kCSharp, R"("Yes"---"是")", 1,
           "原文在源码中出现 3 次，翻译文本只有 1 行"},
          {"a row for each", kCSharp, "\"Yes\"---\"是\"\n\"Yes\"---\"是\"\n\"Yes\"---\"是\"", 0},
          {"rows counted with case aside, reported once on the first", kCSharp,
           "\"Yes\"---\"是\"\n\"YES\"---\"是\"", 1, "只有 2 行"},
          {"a row kept as it is reports nothing", kCSharp, "\"Yes\"---\"Yes\"\n\"Yes\"---\"是\"", 2,
           "只有 2 行"},
          {"once in the source", kCSharp, R"("Hello"---"你好")", 0},
      });
}

// The fixture writes "OFF", so a row for "Off" lands only with case ignored, and even a row kept
// as it is is told.
TEST(CheckRows, MatchOnlyWithCaseIgnored) {
  ExpectFindings(CheckKind::kCase,
                 {
                     {"Off against OFF", kCSharp, R"("Off"---"关")", 1, R"(源码中写作 "OFF")"},
                     {"the source's own spelling", kCSharp, R"("OFF"---"关")", 0},
                     {"even a row kept as it is", kCSharp, R"("Off"---"Off")", 1, "OFF"},
                 });
}

// The row for "你好。" lands nowhere because the parse folds its full-width full stop, which the
// message names along with what it became.
TEST(CheckRows, RowThatReplacesNothing) {
  ExpectFindings(CheckKind::kUnmatched,
                 {
                     {"not in the source", kCSharp, R"("Sword of Fire"---"火之剑")", 1,
                      "这一行没有替换任何内容"},
                     {"a full stop folded by the parse", kCSharp, R"("你好。"---"Hello.")", 1,
                      "全角 。 被换成了 ."},
                     {"in the source", kCSharp, R"("Hello"---"你好")", 0},
                     {"kept as it is", kCSharp, R"("Sword of Fire"---"Sword of Fire")", 0},
                 });
}

// Every row matches the fixture and keeps its marks, escapes and quotes, with CRLF line endings;
// any finding at all fails.
TEST(CheckRows, FineListSaysNothing) {
  const std::vector<Finding> findings = Check(
      "\"Hello\"---\"你好\"\r\n"
      "“Save game”---“保存游戏”\r\n"
      "\"Gold: {0}\"---\"金币：{0}\"\r\n"
      "\"{0} of {1}\"---\"{1} 中的 {0}\"\r\n"
      "\"Line one\\nLine two\"---\"第一行\\n第二行\"\r\n"
      "\"Say \\\"hi\\\"\"---\"说 \\\"嗨\\\"\"\r\n"
      "\"<b>Bold</b> and <i>italic</i>\"---\"<i>斜体</i>和<b>粗体</b>\"\r\n"
      "\"OK\"---\"确定\"\r\n"
      "\"HP\"---\"HP\"\r\n"
      "\"50% off\"---\"五折\"\r\n"
      "\"Yes\"---\"是\"\r\n\"Yes\"---\"是\"\r\n\"Yes\"---\"是\"\r\n"
      "\"He said \"\"hi\"\"\"---\"他说\"\"嗨\"\"\"\r\n",
      kCSharp);
  EXPECT_TRUE(findings.empty()) << Printed(findings);
}

// What a command prints: each row's findings together, in the kinds' order, rows in list order.
TEST(CheckRows, FindingsInRowOrderThenKindOrder) {
  const std::vector<Finding> findings = Check(
      "\"Hello\"---\"你好\"\n"
      "\"Off\"---\"关\" \n"
      "\"Gold: {0}\"---\"金币\\\"\n"
      "\"Sword\"---\"剑\"\n",
      kCSharp);
  std::vector<std::pair<std::size_t, CheckKind>> got;
  for (const Finding& f : findings)
    got.emplace_back(f.line, f.kind);
  const std::vector<std::pair<std::size_t, CheckKind>> expected = {
      {2, CheckKind::kSpace},       {2, CheckKind::kCase},      {3, CheckKind::kEscape},
      {3, CheckKind::kPlaceholder}, {4, CheckKind::kUnmatched},
  };
  EXPECT_EQ(got, expected) << Printed(findings);
}

TEST(CheckRows, KindsSortIntoWarningsAndNotices) {
  // Pins which kinds are warnings and which are notices, printing the kind's word on failure.
  const CheckKind warnings[] = {CheckKind::kQuote, CheckKind::kEscape, CheckKind::kPlaceholder,
                                CheckKind::kCode, CheckKind::kShape};
  const CheckKind notices[] = {CheckKind::kSpace, CheckKind::kRepeat, CheckKind::kCase,
                               CheckKind::kUnmatched};
  for (const CheckKind kind : warnings)
    EXPECT_TRUE(BreaksTheCode(kind)) << CheckKindWord(kind);
  for (const CheckKind kind : notices)
    EXPECT_FALSE(BreaksTheCode(kind)) << CheckKindWord(kind);
}

// Real mods hold every kind of mark, in every kind of string; a list that keeps each string's
// marks as they are must pass unremarked.
TEST(CheckRows, RealModsKeepingEveryMarkGiveNoWarningOfMarks) {
  // A missing corpus file skips the whole test, not just that file.
  for (const std::string_view name : {"taiwu-mods.cs", "stardew-mods.cs"}) {
    SCOPED_TRACE(name);
    const std::optional<std::string> utf8 = testing::ReadCorpusFile(name);
    if (!utf8)
      GTEST_SKIP() << "THE REAL MOD " << name << " IS MISSING";
    const Text source = Utf8ToAnsi(*utf8);
    const Text before = Utf8ToAnsi("译");
    const Text after = Utf8ToAnsi("文");
    Text list;
    std::size_t rows = 0;
    for (const std::string_view s : testing::QuotedStrings(source)) {
      if (s.find("---") != std::string_view::npos || s.find('\r') != std::string_view::npos)
        continue;  // no translator's row holds them
      // Chinese around the original keeps its marks, and none of them can run into it; a
      // dangling backslash must stay last.
      const bool dangling = !s.empty() && s.back() == '\\';
      list += ConcatText({"\"", s, "\"---\"", before, s, dangling ? "" : after, "\"\r\n"});
      ++rows;
    }
    const Result<TranslationTable> table = ParseTranslationList(list);
    ASSERT_TRUE(table);
    // More than 5000 rows guards against a corpus that yields too few strings to mean anything.
    ASSERT_GT(rows, 5000u);
    const Translation translation = TranslateSourceWithMatches(source, *table, true);
    std::vector<Finding> marks;
    // Only findings about marks are kept; the other kinds are not under test on such a list.
    for (Finding& f : CheckRows(list, *table, translation, source)) {
      if (f.kind == CheckKind::kQuote || f.kind == CheckKind::kEscape ||
          f.kind == CheckKind::kPlaceholder)
        marks.push_back(std::move(f));
    }
    // At most ten are printed so a failure message stays readable.
    if (marks.size() > 10)
      marks.resize(10);
    EXPECT_TRUE(marks.empty()) << Printed(marks);
  }
}

}  // namespace
}  // namespace zantrel
