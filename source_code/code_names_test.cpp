/*
 * Checks DeclaredNames and ShapeOfContents against tables of cases, one table per test, each case
 * carrying a label that SCOPED_TRACE attaches to any failing expectation. The enum cases cover
 * values, brackets, attributes, comments, regions and C++'s enum class, and also words that only
 * look like members: those in comments, on the right of an '=', after the closing brace, or after
 * a longer word that contains "enum".
 */
#include "source_code/code_names.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace zantrel {
namespace {

TEST(DeclaredNames, ReadTheMembersOfEachDeclaration) {
  struct Case {
    const char* label;
    std::string_view source;
    std::string_view member;
    std::string_view enumName;  // empty: no enum declares it
  } cases[] = {
      {"plain", "enum Mode { Reduced, Full }", "Full", "Mode"},
      {"a type and values", "public enum Speed : byte { Slow = 1, Fast = Slow | 2 }", "Fast",
       "Speed"},
      {"a value in brackets", "enum Flags { A = (1 << 2), B }", "B", "Flags"},
      {"attributes, comments and regions",
       "enum E\r\n{\r\n#region all\r\n  [Description(\"x, y\")] A, /* B, */ // C,\r\n  D\r\n}", "D",
       "E"},
      {"a member in a block comment", "enum E { A, /* B, */ D }", "B", ""},
      {"a member in a line comment", "enum E { A, // C,\n D }", "C", ""},
      {"a value is no member", "enum E { A = B }", "B", ""},
      {"what follows the declaration", "enum E { A } int B;", "B", ""},
      {"enum class", "enum class Color : int { Red };", "Red", "Color"},
      {"the word in a string", "var s = \"enum values\"; Values { X }", "X", ""},
      {"a longer word", "myenum Foo { A }", "A", ""},
      {"the first of two declarations", "enum A { X } enum B { X, Y }", "X", "A"},
      {"the second", "enum A { X } enum B { X, Y }", "Y", "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case builds its own DeclaredNames as a temporary over a literal source read as C#. The
    // view EnumOf returns stays valid to the end of the comparison, which compares contents, so an
    // empty expected name matches the empty view given for a member no enum declares.
    EXPECT_EQ(DeclaredNames(c.source, Language::kCSharp).EnumOf(c.member), c.enumName);
  }
}

TEST(ShapeOfContents, TellsNamesFromWords) {
  struct Case {
    const char* label;
    std::string_view contents;  // UTF-8
    // Decides how backslashes read: the escaped "C:\\Games\\Mod" and the verbatim "C:\Games" are
    // both paths, while a verbatim "\bExecute\b" and an escaped "\n" between words stay words.
    StringSyntax syntax;
    CodeShape shape;
  } cases[] = {
      {"a word", "Hello", StringSyntax::kEscaped, CodeShape::kWords},
      {"capitals", "OK", StringSyntax::kEscaped, CodeShape::kWords},
      {"a sentence", "Save game.", StringSyntax::kEscaped, CodeShape::kWords},
      {"an abbreviation", "e.g.", StringSyntax::kEscaped, CodeShape::kWords},
      {"a version", "v1.2", StringSyntax::kEscaped, CodeShape::kWords},
      {"a dotted key", "ui.title", StringSyntax::kEscaped, CodeShape::kName},
      {"snake case", "max_hp", StringSyntax::kEscaped, CodeShape::kName},
      {"camel case", "glowScale", StringSyntax::kEscaped, CodeShape::kName},
      {"a file", "icon.png", StringSyntax::kEscaped, CodeShape::kFileName},
      {"a file in capitals", "ICON.PNG", StringSyntax::kEscaped, CodeShape::kFileName},
      {"a file with a Chinese name", "存档.json", StringSyntax::kEscaped, CodeShape::kFileName},
      {"a path to a file", "assets/icons/sword.png", StringSyntax::kEscaped, CodeShape::kPath},
      {"a path of folders", "assets/portraits/abigail", StringSyntax::kEscaped, CodeShape::kPath},
      {"choices", "Yes/No/Cancel", StringSyntax::kEscaped, CodeShape::kWords},
      {"a pair", "HP/MP", StringSyntax::kEscaped, CodeShape::kWords},
      {"a slash alone", "/", StringSyntax::kEscaped, CodeShape::kWords},
      {"escaped backslashes", R"(C:\\Games\\Mod)", StringSyntax::kEscaped, CodeShape::kPath},
      {"a verbatim backslash", R"(C:\Games)", StringSyntax::kVerbatim, CodeShape::kPath},
      {"a rooted path", "/SaveBackup", StringSyntax::kEscaped, CodeShape::kPath},
      {"a pattern in a verbatim string", R"(\bExecute\b)", StringSyntax::kVerbatim,
       CodeShape::kWords},
      {"an escape is no separator", R"(Line\nNext\nLast)", StringSyntax::kEscaped,
       CodeShape::kWords},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The contents are written in UTF-8 and pass through Utf8ToAnsi before the call, so the file
    // name with Chinese letters is shaped from the converted bytes.
    EXPECT_EQ(ShapeOfContents(Utf8ToAnsi(c.contents), c.syntax), c.shape);
  }
}

}  // namespace
}  // namespace zantrel
