#include "source_code/placeholders.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "source_code/ascii.h"
#include "source_code/string_escapes.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// Further than this, a brace or an angle bracket is text: marks are short, and the bound keeps a
// string of lone braces linear.
constexpr std::size_t kLongestMark = 200;

// The tags of the game engines' rich text and the HTML ones mods use; an unknown name in angle
// brackets (<file>, <Press any key>) is more often text than markup.
constexpr std::string_view kTagNames[] = {
    "a",
    "align",
    "allcaps",
    "alpha",
    "b",
    "big",
    "blockquote",
    "br",
    "center",
    "code",
    "color",
    "cspace",
    "div",
    "em",
    "font",
    "font-weight",
    "gradient",
    "h1",
    "h2",
    "h3",
    "h4",
    "h5",
    "h6",
    "hr",
    "i",
    "img",
    "indent",
    "li",
    "line-height",
    "line-indent",
    "link",
    "lowercase",
    "margin",
    "mark",
    "material",
    "mspace",
    "nobr",
    "noparse",
    "ol",
    "p",
    "page",
    "pos",
    "pre",
    "quad",
    "rotate",
    "s",
    "size",
    "small",
    "smallcaps",
    "space",
    "span",
    "sprite",
    "strikethrough",
    "strong",
    "style",
    "sub",
    "sup",
    "u",
    "uppercase",
    "voffset",
};
static_assert(std::is_sorted(std::begin(kTagNames), std::end(kTagNames)));

char At(std::string_view s, std::size_t i) {
  return i < s.size() ? s[i] : '\0';
}

bool OneOf(char c, std::string_view set) {
  return c != '\0' && set.find(c) != std::string_view::npos;
}

bool IsKnownTag(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return std::binary_search(std::begin(kTagNames), std::end(kTagNames), std::string_view(folded));
}

// A {…} mark starting at s[i], which is a '{' not doubled: its end, or 0 when the brace is text.
std::size_t BraceMarkEnd(std::string_view s, std::size_t i, MarkKind& kind) {
  const std::size_t first = i + 1;
  const char c = At(s, first);
  if (!IsLetter(c) && !IsDigit(c) && c != '_' && c != '@' && c != '(')
    return 0;
  for (std::size_t j = first; j < s.size() && j - i <= kLongestMark;
       j += CodePageCharacterLength(s, j)) {
    if (s[j] == '}') {
      std::size_t digits = first;
      while (digits < j && IsDigit(s[digits]))
        ++digits;
      const bool indexed = digits > first && (digits == j || s[digits] == ',' || s[digits] == ':');
      kind = indexed ? MarkKind::kIndexed : MarkKind::kNamed;
      return j + 1;
    }
    if (s[j] == '{' || s[j] == '"' || s[j] == '\r' || s[j] == '\n')
      return 0;
  }
  return 0;
}

// A conversion starting at s[i], which is a '%' not doubled: its end, or 0 when the percent sign
// is text. No blank is taken for printf's space flag, so "50% done" stays text.
std::size_t PercentMarkEnd(std::string_view s, std::size_t i, MarkKind& kind) {
  std::size_t digits = i + 1;
  while (IsDigit(At(s, digits)))
    ++digits;
  const bool indexed = digits > i + 1 && At(s, digits) == '$';
  std::size_t k = indexed ? digits + 1 : i + 1;
  while (OneOf(At(s, k), "-+#0'"))
    ++k;
  // A width or a precision: a star, or digits.
  const auto skipCount = [&s, &k] {
    if (At(s, k) == '*') {
      ++k;
      return;
    }
    while (IsDigit(At(s, k)))
      ++k;
  };
  skipCount();
  if (At(s, k) == '.') {
    ++k;
    skipCount();
  }
  if (OneOf(At(s, k), "hl")) {
    const char length = s[k++];
    if (At(s, k) == length)
      ++k;
  } else if (OneOf(At(s, k), "Ljzt")) {
    ++k;
  }
  if (OneOf(At(s, k), "diouxXeEfFgGaAcspnq")) {  // q: Lua's quoted string
    kind = indexed ? MarkKind::kPrintfIndexed : MarkKind::kPrintf;
    return k + 1;
  }
  if (!indexed && digits > i + 1) {
    kind = MarkKind::kPositional;
    return digits;
  }
  return 0;
}

// A tag starting at s[i], which is a '<': its end, or 0 when the bracket is text.
std::size_t TagEnd(std::string_view s, std::size_t i) {
  std::size_t j = i + 1;
  const bool closing = At(s, j) == '/';
  if (closing)
    ++j;
  const std::size_t nameBegin = j;
  if (!IsLetter(At(s, j)))
    return 0;
  while (IsLetter(At(s, j)) || IsDigit(At(s, j)) || At(s, j) == '-')
    ++j;
  const std::string_view name = s.substr(nameBegin, j - nameBegin);
  const char after = At(s, j);
  std::size_t end = 0;
  if (after == '>') {
    end = j + 1;
  } else if (after == '/' && At(s, j + 1) == '>' && !closing) {
    end = j + 2;
  } else if (after == '=' || after == ' ') {
    for (std::size_t k = j; k < s.size() && k - i <= kLongestMark;
         k += CodePageCharacterLength(s, k)) {
      if (s[k] == '>') {
        end = k + 1;
        break;
      }
      if (s[k] == '<' || s[k] == '\r' || s[k] == '\n')
        break;
    }
  }
  if (end == 0)
    return 0;
  return (closing && after == '>') || after == '=' || IsKnownTag(name) ? end : 0;
}

}  // namespace

std::vector<Mark> FindMarks(std::string_view contents) {
  const std::string_view s = contents;
  std::vector<Mark> marks;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    std::size_t end = 0;
    MarkKind kind = MarkKind::kTag;
    // A code point escape's braces (\u{4E2D}) hold no placeholder.
    if (const std::size_t escapeEnd = CodePointEscapeEnd(s, i); escapeEnd != 0) {
      i = escapeEnd;
      continue;
    }
    if (c == '{' || c == '}' || c == '%') {
      if (At(s, i + 1) == c) {  // {{, }} and %% stand for the character itself
        i += 2;
        continue;
      }
      if (c == '{')
        end = BraceMarkEnd(s, i, kind);
      else if (c == '%')
        end = PercentMarkEnd(s, i, kind);
    } else if (c == '<') {
      end = TagEnd(s, i);
    }
    if (end != 0) {
      marks.push_back({kind, s.substr(i, end - i)});
      i = end;
    } else {
      i += CodePageCharacterLength(s, i);
    }
  }
  return marks;
}

}  // namespace zantrel
