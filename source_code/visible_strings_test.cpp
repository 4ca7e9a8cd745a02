/*
 * Tests that the string classifier gives each quoted string in C#, JavaScript and Lua sources a
 * kind word or leaves it visible, that visible extraction yields an ordered subsequence of all
 * extracted strings, and that a language comes from a file name or from the text. Sources are
 * written in UTF-8 and converted to the ANSI code page first. Judged finds a string by the text
 * between its quotes and turns the verdict for that range into a word. ExpectJudged runs a list of
 * cases against one source.
 */
#include "source_code/visible_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source_code/source_language.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// How the classifier judges `string` (UTF-8, between its quotes) at its first occurrence in the
// source (UTF-8): a kind's word, "visible", or "missing" when no string of the source is it.
std::string Judged(std::string_view source, Language language, std::string_view string) {
  // The classifier works on code-page Text, so both the source and the wanted string are
  // converted. Their bytes can then be compared directly.
  const Text ansi = Utf8ToAnsi(source);
  const Text wanted = Utf8ToAnsi(string);
  const std::vector<SourceRange> strings = QuotedStringRanges(ansi);
  // verdicts[k] belongs to strings[k]; an empty optional means the string stays visible.
  const std::vector<std::optional<CodeKind>> verdicts = ClassifyStrings(ansi, language, strings);
  for (std::size_t k = 0; k < strings.size(); ++k) {
    // Each range spans both quotes, with end one past the closing quote. So begin + 1 skips the
    // opening quote and the length end - begin - 2 drops both. For "ab" at begin 5, end 9 this
    // gives substr(6, 2). Only the first match counts: "Attack" in kCSharp is judged at anim.Play,
    // not at the later comparison.
    if (std::string_view(ansi).substr(strings[k].begin + 1,
                                      strings[k].end - strings[k].begin - 2) == wanted)
      return verdicts[k] ? std::string(CodeKindWord(*verdicts[k])) : "visible";
  }
  // A string the tokenizer never produced fails its case with this word instead of being skipped.
  return "missing";
}

// label names the case in failure output; string is the UTF-8 content without quotes; judged is
// the expected word from Judged.
struct Case {
  const char* label;
  std::string_view string;
  std::string_view judged;
};

void ExpectJudged(std::string_view source, Language language, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Failures inside Judged's comparison then report which case was being checked.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Judged(source, language, c.string), c.judged);
  }
}

// Shared by two tests. Several words appear in more than one role: "Cancel" is both a method name
// and a button label, and "Attack" is a Play argument, a comparison and an assignment. This lets
// the tests check which occurrence decides.
constexpr std::string_view kCSharp = R"cs(enum Mode { Reduced, Full }
class Farm
{
    int harvestCount;
    void reset() {}
    void Cancel() {}
    void Draw(Dictionary<string, string> dict, Animator anim)
    {
        var gold = dict["Gold"];
        var after = "reset";
        if (mode == "Full") {}
        switch (state) { case "idle": break; }
        anim.Play("walk"); anim.Play("run_fast"); anim.Play("Attack");
        var body = GetComponent("Rigidbody");
        var icon = Load("assets/icons/sword.png");
        Open("https://example.com/mod");
        label.text = string.Format("{0}: {1}", name, count);
        var next = "MainMenu";
        var stat = "MAX_HP";
        var assetName = "Data/Crops";
        // say "Hello there"
        Debug.Log("Loaded the farm");
        throw new InvalidOperationException("Bad state");
        label.text = "Open the door";
        GUILayout.Button("Cancel");
        if (choice == "Attack") {} else button.Text = "Attack";
        var mark = "Wattage";
        var title = T("Farm.Title");
        var tint = "#FF8800";
        Give("(O)913");
        Say(string.Format("{0}\n\n{1}", a, b));
    }
}
)cs";

// "Attack" is expected visible although the other Play arguments count as names. The escaped case
// is written with \\n because the raw source holds a backslash and an n, not a newline.
TEST(ClassifyStrings, ReadsCSharp) {
  ExpectJudged(kCSharp, Language::kCSharp,
               {
                   {"a dictionary's key", "Gold", "key"},
                   {"what a field of keys holds", "Data/Crops", "key"},
                   {"a declared method's name", "reset", "name"},
                   {"compared", "Full", "compared"},
                   {"a case label", "idle", "compared"},
                   {"a call whose other strings are names", "walk", "call"},
                   {"a word given to that call", "Attack", "visible"},
                   {"a call that takes names in any source", "Rigidbody", "call"},
                   {"an asset's path", "assets/icons/sword.png", "path"},
                   {"a URL", "https://example.com/mod", "path"},
                   {"marks and punctuation", "{0}: {1}", "format"},
                   {"a colour", "#FF8800", "format"},
                   {"marks and escapes", "{0}\\n\\n{1}", "format"},
                   {"PascalCase with a capital inside", "MainMenu", "shape"},
                   {"capitals joined by _", "MAX_HP", "shape"},
                   {"a dotted key", "Farm.Title", "shape"},
                   {"a qualified item id", "(O)913", "shape"},
                   {"in a comment", "Hello there", "comment"},
                   {"a log call's", "Loaded the farm", "log"},
                   {"an exception's", "Bad state", "log"},
                   {"assigned to a text field", "Open the door", "visible"},
               });
}

TEST(ClassifyStrings, KeepsWordsThatStandAsText) {
  // A word that a method, an animation or a comparison shares stays where one of its occurrences
  // is shown, and a word alone is no code by its shape.
  ExpectJudged(kCSharp, Language::kCSharp,
               {
                   {"a button's label that a method shares", "Cancel", "visible"},
                   {"compared once, shown once", "Attack", "visible"},
                   {"a word alone", "Wattage", "visible"},
               });
  // A second source in which a declared method, Disable, shares its word with a call's argument;
  // the argument still stays visible.
  constexpr std::string_view kLabels = R"cs(class Panel
{
    void Disable() {}
    void Build()
    {
        AddOption("Disable");
        AddOption("Wattage");
        var header = "Cancel";
    }
}
)cs";
  ExpectJudged(kLabels, Language::kCSharp,
               {
                   {"a call's argument", "Disable", "visible"},
                   {"another", "Wattage", "visible"},
                   {"a header field", "Cancel", "visible"},
               });
}

TEST(ClassifyStrings, ReadsJavaScript) {
  constexpr std::string_view kPlugin = R"js(/*:
 * @param Title
 * @default "Start Game"
 */
/* "Menu" */
var layout = {"width": 3, label: "Cancel"};
if (dir === "left") {}
this.setWaitMode("pointAnimation");
ImageManager.loadBitmap("img/pictures/", "title");
this.drawText("Gold earned", 0, 0);
)js";
  ExpectJudged(kPlugin, Language::kJavaScript,
               {
                   {"a plugin's header, which the editor shows", "Start Game", "visible"},
                   {"a comment", "Menu", "comment"},
                   {"a JSON key", "width", "key"},
                   {"a label", "Cancel", "visible"},
                   {"compared", "left", "compared"},
                   {"camelCase", "pointAnimation", "shape"},
                   {"a folder", "img/pictures/", "path"},
                   {"a loader's argument", "title", "call"},
                   {"drawn text", "Gold earned", "visible"},
               });
}

// L comes from a locale call, so a key indexed into L is expected to be shown text. A key indexed
// into an ordinary table such as t is expected to be a key.
TEST(ClassifyStrings, ReadsLua) {
  constexpr std::string_view kAddOn = R"lua(local L = LibStub("AceLocale-3.0"):GetLocale("MyAddOn")
L.Targeting = "Targeting"
local t = {}
t["maxHp"] = 1
local opts = { ["scale"] = 2 }
frame:SetText(L["Show Icon"])
if unit ~= "none" then end
self:RegisterEvent("PLAYER_LOGIN")
print("debug: loaded")
-- the "old" way
)lua";
  ExpectJudged(kAddOn, Language::kLua,
               {
                   {"a locale table's key is its text", "Show Icon", "visible"},
                   {"a locale's own text", "Targeting", "visible"},
                   {"a table's key", "maxHp", "key"},
                   {"a key in a table constructor", "scale", "key"},
                   {"compared with ~=", "none", "compared"},
                   {"an event", "PLAYER_LOGIN", "call"},
                   {"printed", "debug: loaded", "log"},
                   {"a comment", "old", "comment"},
               });
}

// Each visible occurrence is extracted, so "Attack" appears three times. The lines are joined by
// CRLF in source order.
TEST(ExtractVisibleStrings, GivesASubsequenceOfTheExtractedLines) {
  const Text source = Utf8ToAnsi(kCSharp);
  const Result<ExtractedStrings> all = ExtractQuotedStrings(source);
  const Result<ExtractedStrings> visible = ExtractVisibleStrings(source, Language::kCSharp);
  ASSERT_TRUE(all && visible);
  EXPECT_EQ(visible->lines, "Attack\r\nOpen the door\r\nCancel\r\nAttack\r\nAttack\r\nWattage");
  // at only moves forward, so each visible line must be found at or after the previous match,
  // which proves the order is kept. On the last line find gives npos, min turns it into the size,
  // and from passes the size to end the loop.
  std::size_t at = 0;
  for (std::size_t from = 0; from < visible->lines.size();) {
    const std::size_t end = std::min(visible->lines.find("\r\n", from), visible->lines.size());
    at = all->lines.find(visible->lines.substr(from, end - from), at);
    ASSERT_NE(at, Text::npos);
    from = end + 2;
  }
  // A source with no quoted string gives a failed Result.
  EXPECT_FALSE(ExtractVisibleStrings("no quotes", Language::kLua));
}

// The extension match ignores case ("Farm.CS") and only looks at the final path part
// ("a.lua/readme" has none). Empty text falls back to C#.
TEST(SourceLanguage, ComesFromTheNameOrTheWords) {
  EXPECT_EQ(LanguageOfFileName("mods/Farm.CS"), Language::kCSharp);
  EXPECT_EQ(LanguageOfFileName("plugin.js"), Language::kJavaScript);
  EXPECT_EQ(LanguageOfFileName("bars.lua"), Language::kLua);
  EXPECT_EQ(LanguageOfFileName("notes.txt"), std::nullopt);
  EXPECT_EQ(LanguageOfFileName("a.lua/readme"), std::nullopt);
  EXPECT_EQ(LanguageOfText("using System;\npublic class A { }"), Language::kCSharp);
  EXPECT_EQ(LanguageOfText("var a = function() { return b === 1; };"), Language::kJavaScript);
  EXPECT_EQ(LanguageOfText("local a = 1\nif a ~= 2 then\nend\n"), Language::kLua);
  EXPECT_EQ(LanguageOfText(""), Language::kCSharp);
}

}  // namespace
}  // namespace zantrel
