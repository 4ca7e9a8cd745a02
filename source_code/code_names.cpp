#include "source_code/code_names.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "source_code/source_lexer.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// Extensions of the files mods load or write; a dot before anything else (e.g., v1.2, Hello.World)
// is no file name.
constexpr std::string_view kExtensions[] = {
    "7z",   "ab",     "asset", "assets", "bak",    "bin",  "bmp", "bundle",  "bytes",  "cfg",
    "conf", "config", "cs",    "css",    "csv",    "dat",  "dds", "dll",     "exe",    "fnt",
    "gif",  "htm",    "html",  "ico",    "ini",    "jpeg", "jpg", "js",      "json",   "log",
    "lua",  "mat",    "md",    "mp3",    "ogg",    "otf",  "pdf", "png",     "prefab", "psd",
    "py",   "rar",    "sav",   "save",   "shader", "so",   "svg", "tbin",    "tga",    "tmp",
    "tmx",  "toml",   "ts",    "tsv",    "tsx",    "ttf",  "txt", "unity3d", "wav",    "webp",
    "xml",  "xnb",    "yaml",  "yml",    "zip",
};
static_assert(std::is_sorted(std::begin(kExtensions), std::end(kExtensions)));

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool IsLetter(char c) {
  return IsLower(c) || IsUpper(c);
}
constexpr bool IsAlnum(char c) {
  return IsLetter(c) || IsDigit(c);
}
constexpr bool IsNameChar(char c) {
  return IsAlnum(c) || c == '_';
}
constexpr bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The names an enum's declaration takes: ASCII letters, digits and underscores, not starting
// with a digit.
bool IsAsciiName(const Token& token) {
  return token.kind == TokenKind::kName && !token.text.empty() &&
         (IsLetter(token.text.front()) || token.text.front() == '_') &&
         std::all_of(token.text.begin(), token.text.end(), IsNameChar);
}

bool Is(const Token& token, std::string_view punctuation) {
  return token.kind == TokenKind::kPunctuation && token.text == punctuation;
}

// The tokens of the code, comments and preprocessor lines (#region) left out.
class CodeTokens {
 public:
  explicit CodeTokens(std::string_view source) : lexer_(source, Language::kCSharp) {}
  Token Next() {
    Token token;
    do
      token = lexer_.Next();
    while (token.kind == TokenKind::kComment);
    return token;
  }

 private:
  SourceLexer lexer_;
};

bool IsFileName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || name[dot - 1] == '.')
    return false;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension)
    c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return std::binary_search(std::begin(kExtensions), std::end(kExtensions),
                            std::string_view(extension));
}

// A word as text writes it (Yes, HP), as against a folder's name (portraits, Data_1).
bool IsPlainWord(std::string_view segment) {
  if (segment.empty() || !IsUpper(segment.front()))
    return false;
  const bool capitals = std::all_of(segment.begin(), segment.end(), IsUpper);
  const bool capitalised = std::all_of(segment.begin() + 1, segment.end(), IsLower);
  return capitals || capitalised;
}

// The letters and digits around a dot or an underscore.
struct Run {
  std::size_t length = 0;
  bool letter = false;
};
Run RunBefore(std::string_view s, std::size_t p) {
  Run run;
  for (std::size_t k = p; k > 0 && IsAlnum(s[k - 1]); --k, ++run.length)
    run.letter = run.letter || IsLetter(s[k - 1]);
  return run;
}
Run RunAfter(std::string_view s, std::size_t p) {
  Run run;
  for (std::size_t k = p + 1; k < s.size() && IsAlnum(s[k]); ++k, ++run.length)
    run.letter = run.letter || IsLetter(s[k]);
  return run;
}

// ui.title, max_hp, glowScale; not e.g., v1.2 or 3.5x.
bool IsCodeName(std::string_view s) {
  if (!std::all_of(s.begin(), s.end(), [](char c) { return IsNameChar(c) || c == '.'; }))
    return false;
  for (std::size_t p = 1; p + 1 < s.size(); ++p) {
    if (s[p] == '_' && IsAlnum(s[p - 1]) && IsAlnum(s[p + 1]))
      return true;
    if (s[p] == '.') {
      const Run before = RunBefore(s, p);
      const Run after = RunAfter(s, p);
      if (before.letter && after.letter && std::max(before.length, after.length) >= 2)
        return true;
    }
  }
  std::size_t lower = 0;
  while (lower < s.size() && IsLower(s[lower]))
    ++lower;
  return lower > 0 && lower < s.size() && IsUpper(s[lower]) &&
         std::all_of(s.begin(), s.end(), IsAlnum);
}

}  // namespace

// Enums are C#'s (and C++'s): the source reads as C#, whatever its language.
DeclaredEnums::DeclaredEnums(std::string_view source) {
  CodeTokens tokens(source);
  Token before;
  Token t = tokens.Next();
  while (t.kind != TokenKind::kEnd) {
    if (t.kind != TokenKind::kName || t.text != "enum" || Is(before, ".")) {
      before = t;
      t = tokens.Next();
      continue;
    }
    before = t;
    t = tokens.Next();
    if (t.kind == TokenKind::kName && (t.text == "class" || t.text == "struct"))  // C++
      t = tokens.Next();
    if (!IsAsciiName(t))
      continue;
    const std::string_view name = t.text;
    t = tokens.Next();
    if (Is(t, ":")) {  // the underlying type
      do
        t = tokens.Next();
      while (t.kind == TokenKind::kName || Is(t, "."));
    }
    if (!Is(t, "{"))
      continue;
    // The members, each with its attributes before it and its value after it.
    for (t = tokens.Next();; t = tokens.Next()) {
      while (Is(t, "[")) {
        while (t.kind != TokenKind::kEnd && !Is(t, "]"))
          t = tokens.Next();
        t = tokens.Next();
      }
      if (!IsAsciiName(t))
        break;
      m_enumOf.emplace(t.text, name);
      t = tokens.Next();
      if (Is(t, "=")) {
        int depth = 0;
        for (t = tokens.Next(); t.kind != TokenKind::kEnd; t = tokens.Next()) {
          if (Is(t, "(")) {
            ++depth;
          } else if (Is(t, ")")) {
            --depth;
          } else if ((depth <= 0 && (Is(t, ",") || Is(t, "}"))) || Is(t, ";") || Is(t, "{")) {
            break;
          }
        }
      }
      if (!Is(t, ","))
        break;
    }
  }
}

std::string_view DeclaredEnums::EnumOf(std::string_view member) const {
  const auto found = m_enumOf.find(member);
  return found == m_enumOf.end() ? std::string_view{} : found->second;
}

CodeShape ShapeOfContents(std::string_view contents, StringSyntax syntax) {
  const std::string_view s = contents;
  if (s.empty() || std::any_of(s.begin(), s.end(), IsSpace))
    return CodeShape::kWords;
  // The token's pieces between path separators: a slash, or a backslash as the string reads it.
  std::vector<std::string_view> segments;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t separator = 0;
    if (s[i] == '/')
      separator = 1;
    else if (s[i] == '\\' && syntax == StringSyntax::kVerbatim)
      separator = 1;
    else if (s[i] == '\\')
      separator = i + 1 < s.size() && s[i + 1] == '\\' ? 2 : 0;
    if (s[i] == '\\' && separator == 0)
      return CodeShape::kWords;  // an escape: text that code does not name
    if (separator == 0) {
      i += CodePageCharacterLength(s, i);
      continue;
    }
    segments.push_back(s.substr(begin, i - begin));
    i += separator;
    begin = i;
  }
  segments.push_back(s.substr(begin));
  if (segments.size() == 1)
    return IsFileName(s)   ? CodeShape::kFileName
           : IsCodeName(s) ? CodeShape::kName
                           : CodeShape::kWords;

  const std::string_view first = segments.front();
  // A leading slash is a root; a leading backslash more often starts a pattern (\bWord\b).
  const bool rooted = (first.empty() && s.front() == '/') || first == "." || first == ".." ||
                      first == "~" || (first.size() == 2 && IsLetter(first[0]) && first[1] == ':');
  const auto inner = std::next(segments.begin());
  const bool filled = std::all_of(inner, std::prev(segments.end()),
                                  [](std::string_view segment) { return !segment.empty(); });
  const bool named = std::any_of(segments.begin(), segments.end(), [](std::string_view segment) {
    return std::any_of(segment.begin(), segment.end(), IsAlnum);
  });
  if (!filled || !named)
    return CodeShape::kWords;
  if (rooted || IsFileName(segments.back()))
    return CodeShape::kPath;
  // Without a root or a file, three names make a path only if one is no word of text: Yes/No/Cancel
  // is text, assets/portraits/abigail a folder.
  const bool names = std::all_of(segments.begin(), segments.end(), [](std::string_view segment) {
    return !segment.empty() && std::all_of(segment.begin(), segment.end(), [](char c) {
      return IsNameChar(c) || c == '.' || c == '-';
    });
  });
  if (names && segments.size() >= 3 && !std::all_of(segments.begin(), segments.end(), IsPlainWord))
    return CodeShape::kPath;
  return IsCodeName(s) ? CodeShape::kName : CodeShape::kWords;
}

}  // namespace zantrel
