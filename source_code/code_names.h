// Strings that the mod's code reads as names, not as text for the player: a translation of one
// breaks a look-up, a file load or an Enum.Parse, though it compiles.
#pragma once

#include <string_view>
#include <unordered_map>

#include "source_code/string_escapes.h"

namespace zantrel {

// The members of the enums a source declares (enum Mode { Reduced, Full }, enum Mode : byte
// { Reduced = 1, Full }), found in one pass over it. Views into the source, which must outlive it.
class DeclaredEnums {
 public:
  explicit DeclaredEnums(std::string_view source);

  // The name of the first enum that declares `member`; empty when none does.
  [[nodiscard]] std::string_view EnumOf(std::string_view member) const;

 private:
  std::unordered_map<std::string_view, std::string_view> m_enumOf;
};

enum class CodeShape {
  kWords,
  kFileName,  // icon.png, config.json
  kPath,      // assets/icons/sword.png, C:\Games, assets/portraits/abigail
  kName,      // ui.title, max_hp, glowScale
};

// What a string's contents look like. Only one token without blanks can be anything but words;
// words in capitals (OK, HP) and abbreviations (e.g.) are words.
[[nodiscard]] CodeShape ShapeOfContents(std::string_view contents, StringSyntax syntax);

}  // namespace zantrel
