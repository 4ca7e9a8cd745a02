// Strings that the mod's code reads as names, not as text for the player: a translation of one
// breaks a look-up, a file load or an Enum.Parse, though it compiles.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "source_code/source_lexer.h"
#include "source_code/string_escapes.h"

namespace zantrel {

enum class NameKind : std::uint8_t {
  kType,        // class, struct, interface, enum, record
  kMethod,      // a C# method, a JavaScript class's method
  kFunction,    // function f, function t.f, t:f, f = function
  kField,       // a variable or field with its type or keyword (int count, var x, local x)
  kProperty,    // a C# property (int Max { get; }, => …)
  kEnumMember,  // enum Mode { Reduced, Full }
  kTableField,  // { key = 1 }, { key: 1 }, t.key = 1
};

// The names a source declares, found in one pass of the lexer over it, with the kind of their
// first declaration, and the Lua locale tables it fills (local L = …GetLocale(…)). Views into the
// source, which must outlive it. Enums are C#'s (and C++'s), read wherever the word stands: a
// source whose language was guessed wrong still tells its enums.
class DeclaredNames {
 public:
  DeclaredNames(std::string_view source, Language language);

  // How `name` is first declared; nothing when it is not.
  [[nodiscard]] std::optional<NameKind> KindOf(std::string_view name) const;
  // The name of the first enum that declares `member`; empty when none does.
  [[nodiscard]] std::string_view EnumOf(std::string_view member) const;
  // Whether `table` is a locale table: its keys are the English texts themselves (L["Close"]).
  // L is one wherever it stands.
  [[nodiscard]] bool IsLocaleTable(std::string_view table) const;

 private:
  std::unordered_map<std::string_view, NameKind> m_kindOf;
  std::unordered_map<std::string_view, std::string_view> m_enumOf;
  std::unordered_set<std::string_view> m_localeTables;
};

enum class CodeShape {
  kWords,
  kFileName,  // icon.png, config.json
  kPath,      // assets/icons/sword.png, C:\Games, assets/portraits/abigail
  kName,      // ui.title, max_hp, glowScale
};

// A word as text writes it (Yes, HP, Cancel), as against a name of code or a folder's (portraits,
// Data_1): a declared name that is one may still be a label.
[[nodiscard]] bool IsPlainWord(std::string_view word);

// What a string's contents look like. Only one token without blanks can be anything but words;
// words in capitals (OK, HP) and abbreviations (e.g.) are words.
[[nodiscard]] CodeShape ShapeOfContents(std::string_view contents, StringSyntax syntax);

}  // namespace zantrel
