/*
 * Classifies names in mod source and the shapes of string contents. DeclaredNames walks the tokens
 * of C#, JavaScript or Lua once, through CodeTokens, which drops comments and keeps one token of
 * lookahead. Along the way it records a NameKind for each declared name, judged from the tokens
 * around it; the members of each enum, through ReadEnum; and the tables given a value in which a
 * name containing "ocale" appears soon after. ShapeOfContents separately judges a string's
 * contents as words, a file name, a code name or a path, using the extension list, IsCodeName and
 * IsPlainWord. All judgments use ascii.h's byte-at-a-time classes, so bytes beyond ASCII are never
 * letters or digits.
 */
#include "source_code/code_names.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "source_code/ascii.h"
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
// IsFileName finds extensions with binary_search, which needs this order; an entry added out of
// order fails to compile.
static_assert(std::is_sorted(std::begin(kExtensions), std::end(kExtensions)));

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
  // Only name tokens count, and every byte must be an ASCII letter, digit or underscore, so a name
  // with code-page characters is never recorded.
  return token.kind == TokenKind::kName && !token.text.empty() &&
         (IsLetter(token.text.front()) || token.text.front() == '_') &&
         std::all_of(token.text.begin(), token.text.end(), IsNameChar);
}

bool Is(const Token& token, std::string_view punctuation) {
  // Only punctuation tokens compare, so a name token spelled like the punctuation never matches.
  return token.kind == TokenKind::kPunctuation && token.text == punctuation;
}

// The tokens of the code, comments and preprocessor lines (#region) left out, with one to look
// ahead at.
class CodeTokens {
 public:
  CodeTokens(std::string_view source, Language language) : lexer_(source, language) {
    // Reads the first token at once, so Peek is valid before the first Next. Each Next returns the
    // held token and reads its successor.
    next_ = Read();
  }
  Token Next() {
    const Token token = next_;
    next_ = Read();
    return token;
  }
  [[nodiscard]] const Token& Peek() const { return next_; }

 private:
  Token Read() {
    Token token;
    // Skips any run of comments and stops at the first other token, kEnd included.
    do
      token = lexer_.Next();
    while (token.kind == TokenKind::kComment);
    return token;
  }
  SourceLexer lexer_;
  Token next_;
};

// Words of C#, JavaScript and Lua that name no declaration of the source's.
constexpr std::string_view kKeywords[] = {
    "abstract",  "and",      "as",      "async",   "await",     "base",      "break",
    "case",      "catch",    "checked", "class",   "const",     "continue",  "default",
    "delegate",  "do",       "else",    "elseif",  "end",       "enum",      "event",
    "explicit",  "extern",   "false",   "finally", "fixed",     "for",       "foreach",
    "from",      "function", "get",     "goto",    "if",        "implicit",  "in",
    "interface", "internal", "is",      "let",     "local",     "lock",      "nameof",
    "namespace", "new",      "nil",     "not",     "null",      "operator",  "or",
    "out",       "override", "params",  "partial", "private",   "protected", "public",
    "readonly",  "record",   "ref",     "repeat",  "return",    "sealed",    "select",
    "set",       "sizeof",   "static",  "struct",  "switch",    "then",      "this",
    "throw",     "true",     "try",     "typeof",  "unchecked", "unsafe",    "until",
    "using",     "var",      "virtual", "void",    "volatile",  "when",      "where",
    "while",     "yield",
};
// IsKeyword uses binary_search, which needs this order.
static_assert(std::is_sorted(std::begin(kKeywords), std::end(kKeywords)));

bool IsKeyword(std::string_view word) {
  return std::binary_search(std::begin(kKeywords), std::end(kKeywords), word);
}

bool IsDeclarable(const Token& token) {
  return IsAsciiName(token) && !IsKeyword(token.text);
}

// The members of the enum whose name `t` is (after `enum`), up to the token it stops at.
Token ReadEnum(CodeTokens& tokens, Token t,
               std::unordered_map<std::string_view, std::string_view>& enumOf) {
  // Steps over the extra word of `enum class` or `enum struct`.
  if (t.kind == TokenKind::kName && (t.text == "class" || t.text == "struct"))  // C++
    t = tokens.Next();
  // A token that cannot be the enum's name is handed back to the caller unread, so the caller's
  // loop continues from it.
  if (!IsAsciiName(t))
    return t;
  const std::string_view name = t.text;
  t = tokens.Next();
  if (Is(t, ":")) {  // the underlying type
    // Skips an underlying type written as names joined by dots, stopping at the first other token,
    // normally "{".
    do
      t = tokens.Next();
    while (t.kind == TokenKind::kName || Is(t, "."));
  }
  if (!Is(t, "{"))
    return t;
  // The members, each with its attributes before it and its value after it.
  for (t = tokens.Next();; t = tokens.Next()) {
    // Skips one or more bracketed attributes before a member; at kEnd the inner loop stops, and
    // IsAsciiName then rejects the end token.
    while (Is(t, "[")) {
      while (t.kind != TokenKind::kEnd && !Is(t, "]"))
        t = tokens.Next();
      t = tokens.Next();
    }
    if (!IsAsciiName(t))
      return t;
    // emplace keeps the first enum recorded when two enums share a member name.
    enumOf.emplace(t.text, name);
    t = tokens.Next();
    if (Is(t, "=")) {
      int depth = 0;
      // Skips the member's value. depth counts parentheses, so in `A = F(1, 2), B` the comma
      // inside the call is ignored and the one after ")" ends the value. A ";" or "{" stops the
      // skip at any depth.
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
    // A comma goes on to the next member; anything else, usually the closing "}", is returned to
    // the caller.
    if (!Is(t, ","))
      return t;
  }
}

// What a C# declaration with its type before it declares, by what follows its name.
std::optional<NameKind> TypedDeclaration(const Token& before, const Token& next) {
  // before must look like the end of a type: a declarable name, void or var, or a closing ">", "]"
  // or "?". Traced: `List<int> items;` has ">" before and ";" after, so items is a field.
  const bool typed =
      IsDeclarable(before) ||
      (before.kind == TokenKind::kName && (before.text == "void" || before.text == "var")) ||
      Is(before, ">") || Is(before, "]") || Is(before, "?");
  if (!typed)
    return std::nullopt;
  if (Is(next, "("))
    return NameKind::kMethod;
  if (Is(next, "{") || Is(next, "=>"))
    return NameKind::kProperty;
  if (Is(next, ";") || Is(next, "=") || Is(next, ",") || Is(next, ")"))
    return NameKind::kField;
  return std::nullopt;
}

bool IsFileName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // Rejects names with no dot, a leading dot, or a dot right after another dot.
  if (dot == std::string_view::npos || dot == 0 || name[dot - 1] == '.')
    return false;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension)
    c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return std::binary_search(std::begin(kExtensions), std::end(kExtensions),
                            std::string_view(extension));
}

// The letters and digits around a dot or an underscore.
struct Run {
  std::size_t length = 0;
  bool letter = false;
};
Run RunBefore(std::string_view s, std::size_t p) {
  Run run;
  // Counts letters and digits back from the byte just before p, noting whether any is a letter.
  for (std::size_t k = p; k > 0 && IsAlnum(s[k - 1]); --k, ++run.length)
    run.letter = run.letter || IsLetter(s[k - 1]);
  return run;
}
Run RunAfter(std::string_view s, std::size_t p) {
  Run run;
  // Counts forward from the byte after p in the same way.
  for (std::size_t k = p + 1; k < s.size() && IsAlnum(s[k]); ++k, ++run.length)
    run.letter = run.letter || IsLetter(s[k]);
  return run;
}

// ui.title, max_hp, glowScale; not e.g., v1.2 or 3.5x.
bool IsCodeName(std::string_view s) {
  // Only letters, digits, underscores and dots may appear; anything else makes it no code name.
  if (!std::all_of(s.begin(), s.end(), [](char c) { return IsNameChar(c) || c == '.'; }))
    return false;
  // Only inner bytes are tested, so a leading or trailing underscore or dot never counts. Traced:
  // "ui.title" has letters on both sides of the dot and runs of 2 and 5, so it passes. "v1.2"
  // fails because "2" has no letter, and "3.5x" fails because "3" has none.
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
  // camelCase: a lowercase prefix followed by a capital, with all bytes letters or digits.
  // "glowScale" has four lowercase letters, then 'S'.
  return lower > 0 && lower < s.size() && IsUpper(s[lower]) &&
         std::all_of(s.begin(), s.end(), IsAlnum);
}

}  // namespace

DeclaredNames::DeclaredNames(std::string_view source, Language language) {
  CodeTokens tokens(source, language);
  Token before;
  bool functionName = false;  // in the dotted name after `function` (t.f, t:f)
  std::string_view assigned;  // a name just given a value: a locale table, if a locale fills it
  std::size_t assignedTokens = 0;  // the tokens of that value seen
  // before always holds the previous code token, and Peek gives the following one; together they
  // decide the kind.
  for (Token t = tokens.Next(); t.kind != TokenKind::kEnd; before = t, t = tokens.Next()) {
    const Token& next = tokens.Peek();
    if (t.kind == TokenKind::kName && t.text == "enum" && !Is(before, ".")) {
      before = t;
      // ReadEnum returns the token it stopped at. continue then moves that token into before
      // without classifying it, and the loop breaks at kEnd rather than reading past it.
      t = ReadEnum(tokens, tokens.Next(), m_enumOf);
      if (t.kind == TokenKind::kEnd)
        break;
      continue;
    }
    // A candidate table is dropped once more than eight tokens follow it without a locale name. In
    // `strings = Locale.Load()`, "Locale" is the second token after "strings", so strings is
    // recorded.
    if (!assigned.empty() && ++assignedTokens > 8)
      assigned = {};
    if (!assigned.empty() && t.kind == TokenKind::kName &&
        t.text.find("ocale") != std::string_view::npos) {
      m_localeTables.insert(assigned);
      assigned = {};
    }
    if (!IsDeclarable(t)) {
      // Tokens that cannot be declared keep the dotted-function state only across "." or ":", so
      // in `function a.b:c` the walk stays on the function's name.
      functionName = functionName && (Is(t, ".") || Is(t, ":"));
      continue;
    }
    // A name followed by "=" that is not a field access becomes the candidate table.
    if (Is(next, "=") && !Is(before, ".")) {
      assigned = t.text;
      assignedTokens = 0;
    }
    std::optional<NameKind> kind;
    const bool dotted = Is(next, ".") || Is(next, ":");
    // Traced for `function t.f(`: "t" is dotted, so it gets no kind and functionName stays set.
    // "." keeps it set, and "f", followed by "(", becomes kFunction.
    if (before.kind == TokenKind::kName && before.text == "function") {
      functionName = dotted;
      if (!dotted)
        kind = NameKind::kFunction;
    } else if (functionName) {
      functionName = dotted;
      if (!dotted)
        kind = NameKind::kFunction;
    } else if (before.kind == TokenKind::kName &&
               (before.text == "class" || before.text == "struct" || before.text == "interface" ||
                before.text == "record")) {
      kind = NameKind::kType;
    } else if (before.kind == TokenKind::kName &&
               (before.text == "local" || before.text == "var" || before.text == "let" ||
                before.text == "const") &&
               language != Language::kCSharp) {
      kind = NameKind::kField;
    } else if (Is(next, "=") && (Is(before, ".") || Is(before, "{") || Is(before, ","))) {
      kind = language == Language::kCSharp && Is(before, ",") ? NameKind::kField
                                                              : NameKind::kTableField;
    } else if (Is(next, ":") && (Is(before, "{") || Is(before, ",")) &&
               language == Language::kJavaScript) {
      kind = NameKind::kTableField;
    } else if (language == Language::kCSharp) {
      kind = TypedDeclaration(before, next);
    }
    if (kind)
      m_kindOf.emplace(t.text, *kind);
  }
  // Enum members are added after the walk, so any kind already recorded for the same name wins
  // over kEnumMember.
  for (const auto& [member, enumName] : m_enumOf)
    m_kindOf.emplace(member, NameKind::kEnumMember);
}

std::optional<NameKind> DeclaredNames::KindOf(std::string_view name) const {
  const auto found = m_kindOf.find(name);
  return found == m_kindOf.end() ? std::nullopt : std::optional(found->second);
}

std::string_view DeclaredNames::EnumOf(std::string_view member) const {
  const auto found = m_enumOf.find(member);
  return found == m_enumOf.end() ? std::string_view{} : found->second;
}

bool DeclaredNames::IsLocaleTable(std::string_view table) const {
  // "L" always counts as a locale table, whether or not the source assigns it.
  return table == "L" || m_localeTables.contains(table);
}

bool IsPlainWord(std::string_view segment) {
  // A word is all capitals ("YES", "A") or one capital followed only by lowercase ("Yes");
  // "iPhone" and "okay" are not.
  if (segment.empty() || !IsUpper(segment.front()))
    return false;
  const bool capitals = std::all_of(segment.begin(), segment.end(), IsUpper);
  const bool capitalised = std::all_of(segment.begin() + 1, segment.end(), IsLower);
  return capitals || capitalised;
}

CodeShape ShapeOfContents(std::string_view contents, StringSyntax syntax) {
  const std::string_view s = contents;
  // Empty contents, or any whitespace, count as words.
  if (s.empty() || std::any_of(s.begin(), s.end(), IsSpace))
    return CodeShape::kWords;
  // The token's pieces between path separators: a slash, or a backslash as the string reads it.
  std::vector<std::string_view> segments;
  std::size_t begin = 0;
  // "/" always separates. A backslash separates in verbatim strings; in other strings only a
  // doubled backslash does, as two bytes. Any other backslash is an escape, so `a\nb` is words.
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
      // Advances by whole code-page characters, so the trail bytes of a multi-byte character are
      // never examined as separators.
      i += CodePageCharacterLength(s, i);
      continue;
    }
    segments.push_back(s.substr(begin, i - begin));
    i += separator;
    begin = i;
  }
  segments.push_back(s.substr(begin));
  // Without a separator: a file name first, then a code name, else words.
  if (segments.size() == 1)
    return IsFileName(s)   ? CodeShape::kFileName
           : IsCodeName(s) ? CodeShape::kName
                           : CodeShape::kWords;

  const std::string_view first = segments.front();
  // A leading slash is a root; a leading backslash more often starts a pattern (\bWord\b).
  const bool rooted = (first.empty() && s.front() == '/') || first == "." || first == ".." ||
                      first == "~" || (first.size() == 2 && IsLetter(first[0]) && first[1] == ':');
  const auto inner = std::next(segments.begin());
  // Segments other than the first and last must be non-empty, so "a//b" is words. The first may be
  // empty for a root, and the last may be empty after a trailing slash.
  const bool filled = std::all_of(inner, std::prev(segments.end()),
                                  [](std::string_view segment) { return !segment.empty(); });
  // At least one segment needs a letter or digit, so "/" or "//" alone is words.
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
  // "Yes/No/Cancel" is all plain words, so it is not taken as a path and falls through to words.
  // "assets/ui/icons" has lowercase segments, so it is a path.
  if (names && segments.size() >= 3 && !std::all_of(segments.begin(), segments.end(), IsPlainWord))
    return CodeShape::kPath;
  return IsCodeName(s) ? CodeShape::kName : CodeShape::kWords;
}

}  // namespace zantrel
