/*
 * Picks a source's language from its file name's extension, or else by counting sign phrases in
 * the source's first 64 KiB and taking the language with the highest total.
 */
#include "source_code/source_language.h"

#include <algorithm>
#include <array>
#include <string>

namespace zantrel {
namespace {

// What the beginning of a large source shows is enough; a mod's files share their language.
constexpr std::size_t kLooked = 64 * 1024;

struct Sign {
  std::string_view text;
  Language language;
};

// Phrases that one language's code is full of and the others' hardly ever hold.
constexpr Sign kSigns[] = {
    {"using System", Language::kCSharp},
    {"namespace ", Language::kCSharp},
    {"public ", Language::kCSharp},
    {"private ", Language::kCSharp},
    {"void ", Language::kCSharp},
    {"string ", Language::kCSharp},
    {"enum ", Language::kCSharp},
    {"function", Language::kJavaScript},
    {"let ", Language::kJavaScript},
    {"===", Language::kJavaScript},
    {"/*:", Language::kJavaScript},
    {"local ", Language::kLua},
    {" then", Language::kLua},
    {"end\n", Language::kLua},
    {"end\r", Language::kLua},
    {"~=", Language::kLua},
    {"\n--", Language::kLua},
    {"elseif", Language::kLua},
};

std::size_t Occurrences(std::string_view text, std::string_view phrase) {
  std::size_t count = 0;
  // Counts matches that do not overlap, resuming after each one: "====" holds "===" once.
  for (std::size_t at = text.find(phrase); at != std::string_view::npos;
       at = text.find(phrase, at + phrase.size()))
    ++count;
  return count;
}

}  // namespace

std::optional<Language> LanguageOfFileName(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // The dot must lie in the last path segment: "mods.v2/readme" has a slash after its dot and gets
  // nothing.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
    return std::nullopt;
  std::string extension(path.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  if (extension == "cs")
    return Language::kCSharp;
  if (extension == "js" || extension == "mjs")
    return Language::kJavaScript;
  if (extension == "lua")
    return Language::kLua;
  return std::nullopt;
}

Language LanguageOfText(std::string_view source) {
  const std::string_view looked = source.substr(0, kLooked);
  std::array<std::size_t, 3> score{};
  for (const Sign& sign : kSigns)
    score[static_cast<std::size_t>(sign.language)] += Occurrences(looked, sign.text);
  const auto best = std::max_element(score.begin(), score.end());
  // max_element keeps the first of equal scores, so a tie goes to the language with the lower
  // value, and all zero gives C#. A source holding "function" twice and "local " three times
  // scores 2 for JavaScript and 3 for Lua, so it is Lua.
  return *best == 0 ? Language::kCSharp : static_cast<Language>(best - score.begin());
}

}  // namespace zantrel
