/*
 * Splits a C#, JavaScript or Lua source into tokens, one per Next call, each starting where the
 * last one ended. Read skips blanks and picks the token by its first character. A string with
 * holes is cut at each hole: StringFrom pushes the hole onto holes_, the hole's code comes out as
 * ordinary tokens, and the '}' that closes it resumes the string. previous_ holds the last token
 * that was no comment, for telling a JavaScript regex from a division.
 */
#include "source_code/source_lexer.h"

#include <algorithm>

#include "source_code/ascii.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

constexpr std::size_t kNoLevel = static_cast<std::size_t>(-1);

constexpr bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}
constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || IsLineBreak(c) || c == '\f' || c == '\v';
}

// The operators of more than one character, each before those it starts with. Lua's ~= and ..
// and its floor division //, which elsewhere opens a comment, are Lua's alone.
constexpr std::string_view kLongOperators[] = {
    ">>>=", "===", "!==", "...", "?\?=", "<<=", ">>=", ">>>", "**=", "==", "!=", "<=",
    ">=",   "&&",  "||",  "=>",  "++",   "--",  "+=",  "-=",  "*=",  "/=", "%=", "&=",
    "|=",   "^=",  "?.",  "??",  "::",   "->",  "<<",  ">>",  "**",  "~=", "..", "//",
};
constexpr std::string_view kLongOperatorStarts = "=!.?<>*&|+-/%^:~";

// After these a slash starts a regular expression, not a division.
constexpr std::string_view kRegexKeywords[] = {
    "await", "case", "delete", "do",    "else",   "in",   "instanceof",
    "new",   "of",   "return", "throw", "typeof", "void", "yield",
};

bool IsPunctuation(const Token& token, std::string_view text) {
  return token.kind == TokenKind::kPunctuation && token.text == text;
}

}  // namespace

SourceLexer::SourceLexer(std::string_view source, Language language)
    : source_(source), language_(language) {}

Token SourceLexer::Next() {
  Token token = Read();
  at_ = token.end;
  if (token.kind != TokenKind::kComment && token.kind != TokenKind::kEnd)
    previous_ = token;
  return token;
}

std::size_t SourceLexer::CharacterEnd(std::size_t i) const {
  if (!IsHigh(source_[i]))
    return i + 1;
  // Clamped to the source's end, so a lead byte that is the source's last byte yields no index
  // past it.
  return std::min(source_.size(), i + CodePageCharacterLength(source_, i));
}

Token SourceLexer::Make(TokenKind kind, std::size_t begin, std::size_t end) const {
  Token token;
  token.kind = kind;
  token.begin = begin;
  token.end = end;
  token.text = source_.substr(begin, end - begin);
  return token;
}

Token SourceLexer::Comment(CommentStyle style, std::size_t begin, std::size_t end) const {
  Token token = Make(TokenKind::kComment, begin, end);
  token.comment = style;
  return token;
}

// `begin` is where the token starts (a prefix such as @ or $, or a hole's closing brace), `body`
// is where the contents start; `afterHole` turns the final piece into a tail and a hole's piece
// into a middle.
Token SourceLexer::StringFrom(std::size_t begin, std::size_t body, StringStyle style,
                              bool afterHole) {
  const std::size_t n = source_.size();
  const bool verbatim =
      style == StringStyle::kVerbatim || style == StringStyle::kVerbatimInterpolated;
  const bool template_ = style == StringStyle::kTemplate;
  const bool holes = template_ || style == StringStyle::kInterpolated ||
                     style == StringStyle::kVerbatimInterpolated;
  // A quoted string closes on the character that opened it, so '"' inside '…' is text; every
  // prefixed C# string closes on '"'.
  const char quote = template_ ? '`' : style == StringStyle::kQuoted ? source_[begin] : '"';
  const auto piece = [&](StringPiece kind, std::size_t end) {
    Token token = Make(TokenKind::kString, begin, end);
    token.string = style;
    token.piece = kind;
    return token;
  };
  const StringPiece last = afterHole ? StringPiece::kTail : StringPiece::kWhole;
  std::size_t i = body;
  while (i < n) {
    const char c = source_[i];
    if (c == quote) {
      if (verbatim && i + 1 < n && source_[i + 1] == '"') {
        i += 2;
        continue;
      }
      return piece(last, i + 1);
    }
    if (c == '\\' && !verbatim) {
      if (i + 1 == n)
        return piece(last, n);
      const char escaped = source_[i + 1];
      if (IsLineBreak(escaped)) {
        // JavaScript and Lua go on on the next line; in C# the string ends with its line.
        if (language_ == Language::kCSharp)
          return piece(last, i + 1);
        i += escaped == '\r' && i + 2 < n && source_[i + 2] == '\n' ? 3u : 2u;
        continue;
      }
      if (language_ == Language::kLua && escaped == 'z') {  // skips the blanks after it
        for (i += 2; i < n && IsBlank(source_[i]); ++i) {
        }
        continue;
      }
      // Skips the escaped character whole, so \" stays inside and a double-byte character after a
      // backslash is not split.
      i = CharacterEnd(i + 1);
      continue;
    }
    // Verbatim strings and templates may span lines; any other string left open ends before the
    // line break, which Read then skips as a blank.
    if (IsLineBreak(c) && !verbatim && !template_)
      return piece(last, i);  // a string left open ends with its line
    if (holes && (template_ ? c == '$' && i + 1 < n && source_[i + 1] == '{' : c == '{')) {
      if (!template_ && i + 1 < n && source_[i + 1] == '{') {  // {{ is a brace
        i += 2;
        continue;
      }
      holes_.push_back({style});
      // The piece ends after "{" or "${"; the hole's code is then read as ordinary tokens until
      // Read meets the '}' that closes it.
      return piece(afterHole ? StringPiece::kMiddle : StringPiece::kHead, i + (template_ ? 2 : 1));
    }
    i = CharacterEnd(i);
  }
  return piece(last, n);
}

// Lua's long bracket at i: [[, [=[, [==[ …; its level (the number of =), or kNoLevel.
std::size_t SourceLexer::LongBracketLevel(std::size_t i) const {
  if (i >= source_.size() || source_[i] != '[')
    return kNoLevel;
  std::size_t k = i + 1;
  while (k < source_.size() && source_[k] == '=')
    ++k;
  return k < source_.size() && source_[k] == '[' ? k - i - 1 : kNoLevel;
}

// The end of the closing long bracket of that level, searched from `body`; the source's end when
// there is none.
std::size_t SourceLexer::LongBracketEnd(std::size_t body, std::size_t level) const {
  const std::size_t n = source_.size();
  for (std::size_t i = body; i < n;) {
    if (source_[i] != ']') {
      i = CharacterEnd(i);
      continue;
    }
    std::size_t k = i + 1;
    while (k < n && k - i - 1 < level && source_[k] == '=')
      ++k;
    // At level 1, "]]" counts no '=' and fails, so the scan restarts at k, the second ']', which
    // may begin the real close "]=]".
    if (k - i - 1 == level && k < n && source_[k] == ']')
      return k + 1;
    i = k;
  }
  return n;
}

// After a value (a name, a number, a string, a closing bracket) a slash divides; elsewhere it
// starts a regular expression.
bool SourceLexer::RegexMayStart() const {
  // Next never stores an end token, so kEnd here can only be previous_'s value from before any
  // token was kept: a slash at the very start opens a regex.
  switch (previous_.kind) {
    case TokenKind::kEnd:
      return true;
    case TokenKind::kPunctuation:
      // After ')', ']', '}', "++" or "--" a slash divides; after any other punctuation, such as
      // '(' or '=', it starts a regex.
      return !IsPunctuation(previous_, ")") && !IsPunctuation(previous_, "]") &&
             !IsPunctuation(previous_, "}") && !IsPunctuation(previous_, "++") &&
             !IsPunctuation(previous_, "--");
    case TokenKind::kName:
      // A name is a value unless it is one of the keywords, as in "return /x/".
      return std::find(std::begin(kRegexKeywords), std::end(kRegexKeywords), previous_.text) !=
             std::end(kRegexKeywords);
    case TokenKind::kString:
      // A head or middle piece ends with "${", so what follows starts an expression; a whole
      // string or a tail is a value.
      return previous_.piece == StringPiece::kHead || previous_.piece == StringPiece::kMiddle;
    case TokenKind::kNumber:
    case TokenKind::kRegex:
    case TokenKind::kComment:
      break;
  }
  return false;
}

// The end of the regular expression whose opening slash is at i, its flags included; 0 when none
// closes on the line. A failure marks the line's rest, so that no slash on it is tried again: the
// lexer never reads a line twice over.
std::size_t SourceLexer::RegexEnd(std::size_t i) {
  const std::size_t n = source_.size();
  // A slash before this mark lies on a line where a scan already failed.
  if (i < noRegexBefore_)
    return 0;
  bool inClass = false;
  for (std::size_t k = i + 1; k < n;) {
    const char c = source_[k];
    if (IsLineBreak(c)) {
      noRegexBefore_ = k;
      return 0;
    }
    if (c == '\\') {
      if (k + 1 < n && IsLineBreak(source_[k + 1])) {
        noRegexBefore_ = k + 1;
        return 0;
      }
      k = k + 1 < n ? CharacterEnd(k + 1) : n;
      continue;
    }
    if (c == '[') {
      // Inside a class a slash does not close: in /[/]/ only the last slash does.
      inClass = true;
    } else if (c == ']') {
      inClass = false;
    } else if (c == '/' && !inClass) {
      return NameEnd(k + 1);
    }
    k = CharacterEnd(k);
  }
  noRegexBefore_ = n;
  return 0;
}

std::size_t SourceLexer::NumberEnd(std::size_t i) const {
  const std::size_t n = source_.size();
  // In hex, e and E are digits, so "0x1e+2" stops before the '+' while "1e+2" is one number.
  const bool hex =
      source_[i] == '0' && i + 1 < n && (source_[i + 1] == 'x' || source_[i + 1] == 'X');
  std::size_t k = i;
  while (k < n) {
    const char c = source_[k];
    const bool digitAfter = k + 1 < n && IsDigit(source_[k + 1]);
    // Letters take suffixes (1f, 10L, 0xFF); a dot joins only before a digit, so Lua's "1..2"
    // gives the number 1, then "..", then 2.
    if (IsDigit(c) || IsLetter(c) || c == '_' || (c == '.' && digitAfter) ||
        ((c == '+' || c == '-') && !hex && k > i &&
         (source_[k - 1] == 'e' || source_[k - 1] == 'E') && digitAfter))
      ++k;
    else
      break;
  }
  return k;
}

// Names take letters, digits, underscores and every character outside ASCII; JavaScript's take $.
std::size_t SourceLexer::NameEnd(std::size_t i) const {
  std::size_t k = i;
  while (k < source_.size()) {
    const char c = source_[k];
    if (IsHigh(c))
      k = CharacterEnd(k);
    else if (IsLetter(c) || IsDigit(c) || c == '_' ||
             (c == '$' && language_ == Language::kJavaScript))
      ++k;
    else
      break;
  }
  return k;
}

std::size_t SourceLexer::PunctuationEnd(std::size_t i) const {
  const char c = source_[i];
  if (kLongOperatorStarts.find(c) == std::string_view::npos)
    return i + 1;
  const std::string_view rest = source_.substr(i, 4);
  for (const std::string_view op : kLongOperators) {
    if (op[0] != c || !rest.starts_with(op))
      continue;
    // Outside Lua, "~=" is read as '~' and then '=', and ".." as two single dots.
    if ((op == "~=" || op == ".." || op == "//") && language_ != Language::kLua)
      continue;
    return i + op.size();
  }
  return i + 1;
}

Token SourceLexer::Read() {
  const std::size_t n = source_.size();
  std::size_t i = at_;
  // Blanks are skipped here, and any line break among them marks the next token as the first on
  // its line.
  for (; i < n && IsBlank(source_[i]); ++i) {
    if (IsLineBreak(source_[i]))
      lineStart_ = true;
  }
  if (i >= n)
    return Make(TokenKind::kEnd, n, n);
  // The flag is taken and cleared by the first token after the break, so only that token may be a
  // C# directive.
  const bool lineStart = lineStart_;
  lineStart_ = false;
  const char c = source_[i];
  const char next = i + 1 < n ? source_[i + 1] : '\0';
  const auto lineEnd = [&] {
    std::size_t k = i;
    while (k < n && !IsLineBreak(source_[k]))
      ++k;
    return k;
  };

  // Inside a hole, braces are counted so a block or object literal does not end it: in `${ {a:1}.a
  // }` the inner pair moves braces to 1 and back, and the next '}' pops the hole and reads the
  // rest of the string.
  if (!holes_.empty() && (c == '{' || c == '}')) {
    Hole& hole = holes_.back();
    if (c == '{') {
      ++hole.braces;
      return Make(TokenKind::kPunctuation, i, i + 1);
    }
    if (hole.braces > 0) {
      --hole.braces;
      return Make(TokenKind::kPunctuation, i, i + 1);
    }
    const StringStyle style = hole.style;
    holes_.pop_back();
    return StringFrom(i, i + 1, style, true);
  }

  switch (c) {
    case '/':
      if (language_ == Language::kLua)
        break;
      if (next == '/')
        return Comment(CommentStyle::kLine, i, lineEnd());
      if (next == '*') {
        const std::size_t close = source_.find("*/", i + 2);
        // A plugin's parameters (/*:, /*:ja) and the structures they use (/*~struct~Name:).
        const bool header =
            language_ == Language::kJavaScript &&
            ((i + 2 < n && source_[i + 2] == ':') || source_.substr(i + 2).starts_with("~struct~"));
        return Comment(header ? CommentStyle::kPluginHeader : CommentStyle::kBlock, i,
                       close == std::string_view::npos ? n : close + 2);
      }
      if (language_ == Language::kJavaScript && RegexMayStart()) {
        if (const std::size_t end = RegexEnd(i); end != 0)
          return Make(TokenKind::kRegex, i, end);
      }
      break;
    case '-':
      if (language_ == Language::kLua && next == '-') {
        const std::size_t level = LongBracketLevel(i + 2);
        if (level == kNoLevel)
          return Comment(CommentStyle::kLine, i, lineEnd());
        // The body starts after "--", the opening bracket's two '[' and its '=' signs: for --[==[
        // that is i + 2 + 2 + 2.
        return Comment(CommentStyle::kBlock, i, LongBracketEnd(i + 2 + level + 2, level));
      }
      break;
    case '#':
      // '#' is a directive only as its line's first token; elsewhere it is punctuation.
      if (language_ == Language::kCSharp && lineStart)
        return Comment(CommentStyle::kDirective, i, lineEnd());
      break;
    case '"':
    case '\'':
      // Both quotes open a quoted string in every language, so a C# character literal is a string
      // token too.
      return StringFrom(i, i + 1, StringStyle::kQuoted, false);
    case '`':
      if (language_ == Language::kJavaScript)
        return StringFrom(i, i + 1, StringStyle::kTemplate, false);
      break;
    case '@':
    case '$':
      if (language_ == Language::kCSharp) {
        // @"…", $"…", and the two together in either order.
        std::size_t quote = i + 1;
        const bool both = next == (c == '@' ? '$' : '@');
        if (both)
          ++quote;
        if (quote < n && source_[quote] == '"') {
          const StringStyle style = both       ? StringStyle::kVerbatimInterpolated
                                    : c == '@' ? StringStyle::kVerbatim
                                               : StringStyle::kInterpolated;
          return StringFrom(i, quote + 1, style, false);
        }
        if (c == '@' && (IsLetter(next) || next == '_' || IsHigh(next)))  // @class: a name
          return Make(TokenKind::kName, i, NameEnd(i + 1));
      }
      break;
    case '[':
      if (language_ == Language::kLua) {
        if (const std::size_t level = LongBracketLevel(i); level != kNoLevel) {
          // A Lua long string's contents begin after "[", the '=' signs and "["; no escapes are
          // read inside it.
          Token token = Make(TokenKind::kString, i, LongBracketEnd(i + level + 2, level));
          token.string = StringStyle::kLong;
          return token;
        }
      }
      break;
    default:
      break;
  }
  if (IsDigit(c) || (c == '.' && IsDigit(next)))
    return Make(TokenKind::kNumber, i, NumberEnd(i));
  if (IsLetter(c) || c == '_' || IsHigh(c) || (c == '$' && language_ == Language::kJavaScript))
    return Make(TokenKind::kName, i, NameEnd(i));
  return Make(TokenKind::kPunctuation, i, PunctuationEnd(i));
}

}  // namespace zantrel
