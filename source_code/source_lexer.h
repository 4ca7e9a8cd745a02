// How the code of a source reads, token by token: the one lexer that knows the comments, the
// string literals with their escapes and prefixes, and the holes of interpolated strings of C#,
// JavaScript and Lua. It reads the code page's bytes as the rest of the program does, a character
// at a time, so that a second byte of a Chinese character is never a backslash or a bracket.
//
// It reads in one pass and never looks back further than the token it is in: a construct that does
// not end where it should (a string at its line's end, a comment at the source's end) ends there,
// and what follows reads as code again. C# 11's raw strings ("""…""") are not known: their quotes
// read as short strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zantrel {

enum class Language : std::uint8_t { kCSharp, kJavaScript, kLua };

enum class TokenKind : std::uint8_t {
  kEnd,          // none: where the source ends
  kName,         // a name or a keyword (C#'s @name with its @)
  kNumber,       // 12, 0x1F, 1.5e-3, 2f
  kPunctuation,  // one operator or bracket: ( [ { = == != ~= === => : , . ...
  kString,       // a literal of text, or a piece of one that interpolation holes cut
  kRegex,        // JavaScript's /…/flags
  kComment,      // C#'s # lines too
};

enum class StringStyle : std::uint8_t {
  kQuoted,                // "…" and '…' (C#'s character literal too): a backslash escapes
  kVerbatim,              // C#'s @"…": "" is a quote, and lines may break
  kInterpolated,          // C#'s $"…": {…} holds code, {{ is a brace
  kVerbatimInterpolated,  // C#'s $@"…" and @$"…"
  kTemplate,              // JavaScript's `…`: ${…} holds code, and lines may break
  kLong,                  // Lua's [[…]] and [==[…]==]
};

// Which piece of its literal a string token is: the code in the holes of an interpolated or
// template string reads as tokens of its own between the pieces.
enum class StringPiece : std::uint8_t {
  kWhole,
  kHead,    // from the literal's start up to its first hole's opening brace, included
  kMiddle,  // from a hole's closing brace up to the next hole's opening brace
  kTail,    // from the last hole's closing brace to the literal's end
};

enum class CommentStyle : std::uint8_t {
  kLine,          // //… and Lua's --…, to the end of the line
  kBlock,         // /*…*/ and Lua's --[[…]]
  kPluginHeader,  // JavaScript's /*:…*/ and /*~struct~Name:…*/, a plugin's header, which the
                  // game's editor shows as text
  kDirective,     // C#'s #region, #if and the like: a line of its own
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  StringStyle string = StringStyle::kQuoted;   // of a kString
  StringPiece piece = StringPiece::kWhole;     // of a kString
  CommentStyle comment = CommentStyle::kLine;  // of a kComment
  std::size_t begin = 0;                       // [begin, end) of the source
  std::size_t end = 0;
  std::string_view text;  // those bytes, prefixes, quotes and comment marks included
};

// The tokens of a source, one after another: only blanks stand between two of them, and every
// byte that is no blank is in one.
class SourceLexer {
 public:
  SourceLexer(std::string_view source, Language language);

  // The next token, comments included; kEnd at the source's end, and from then on.
  [[nodiscard]] Token Next();

 private:
  // An interpolated or template string whose hole the lexer is in.
  struct Hole {
    StringStyle style;
    std::size_t braces = 0;  // the braces of code opened in the hole and not yet closed
  };

  [[nodiscard]] std::size_t CharacterEnd(std::size_t i) const;
  [[nodiscard]] Token Make(TokenKind kind, std::size_t begin, std::size_t end) const;
  [[nodiscard]] Token Comment(CommentStyle style, std::size_t begin, std::size_t end) const;
  // The string whose body starts at `body` (after its opening quote, or after a hole's closing
  // brace), to its end or to its next hole.
  [[nodiscard]] Token StringFrom(std::size_t begin, std::size_t body, StringStyle style,
                                 bool afterHole);
  [[nodiscard]] std::size_t LongBracketLevel(std::size_t i) const;
  [[nodiscard]] std::size_t LongBracketEnd(std::size_t body, std::size_t level) const;
  [[nodiscard]] bool RegexMayStart() const;
  [[nodiscard]] std::size_t RegexEnd(std::size_t i);
  [[nodiscard]] std::size_t NumberEnd(std::size_t i) const;
  [[nodiscard]] std::size_t NameEnd(std::size_t i) const;
  [[nodiscard]] std::size_t PunctuationEnd(std::size_t i) const;
  [[nodiscard]] Token Read();

  std::string_view source_;
  Language language_;
  std::size_t at_ = 0;
  bool lineStart_ = true;          // only blanks since the line began
  Token previous_;                 // the last token but comments
  std::size_t noRegexBefore_ = 0;  // a regular expression failed to close before this byte
  std::vector<Hole> holes_;        // innermost last
};

}  // namespace zantrel
