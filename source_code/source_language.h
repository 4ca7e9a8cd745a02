// Which language a source is written in, for the lexer: from its file's name where there is one,
// from its words where there is none (a pasted source, another extension).
#pragma once

#include <optional>
#include <string_view>

#include "source_code/source_lexer.h"

namespace zantrel {

// C# for .cs, JavaScript for .js (and .mjs), Lua for .lua, in any letter case; nothing for others.
[[nodiscard]] std::optional<Language> LanguageOfFileName(std::string_view path);

// The language whose words the source's beginning uses most; C# when none shows.
[[nodiscard]] Language LanguageOfText(std::string_view source);

}  // namespace zantrel
