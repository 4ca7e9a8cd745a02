#include "localise/placeholders.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "localise/unpaired.h"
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

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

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

// What two marks must share to be the same mark: the kind and the text, a tag's without case as
// the renderers read it.
Text KeyOf(const Mark& mark) {
  Text key(1, static_cast<char>('0' + static_cast<int>(mark.kind)));
  key += mark.text;
  if (mark.kind == MarkKind::kTag) {
    for (char& c : key)
      c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  }
  return key;
}

std::vector<Text> Keys(const std::vector<Mark>& marks) {
  std::vector<Text> keys;
  keys.reserve(marks.size());
  for (const Mark& mark : marks)
    keys.push_back(KeyOf(mark));
  return keys;
}

// GB2312's row of full-width ASCII: A3 A1 to A3 FE stand for ！ to ～ (but A3 A4 is ￥ and A3 FE
// is ￣), so the second byte less 0x80 is the half-width character.
char HalfWidth(std::string_view s, std::size_t i, std::size_t length) {
  if (length != 2 || static_cast<unsigned char>(s[i]) != 0xA3)
    return '\0';
  const auto second = static_cast<unsigned char>(s[i + 1]);
  if (second < 0xA1 || second == 0xA4 || second >= 0xFE)
    return '\0';
  return static_cast<char>(second - 0x80);
}

// The translation's full-width look-alikes of the missing marks, taken off `missing`.
std::vector<std::string_view> FindLookAlikes(std::string_view translation,
                                             std::vector<Text> missing) {
  Text half;
  std::vector<std::size_t> from;  // [byte of half] -> its offset in the translation
  std::vector<bool> wide;         // [byte of half] -> made from a full-width character
  for (std::size_t i = 0; i < translation.size();) {
    const std::size_t length = CodePageCharacterLength(translation, i);
    const char c = HalfWidth(translation, i, length);
    const std::size_t bytes = c != '\0' ? 1 : length;
    if (c != '\0')
      half += c;
    else
      half.append(translation.substr(i, length));
    for (std::size_t b = 0; b < bytes; ++b) {
      from.push_back(i + (c != '\0' ? 0 : b));
      wide.push_back(c != '\0');
    }
    i += length;
  }
  from.push_back(translation.size());
  std::vector<std::string_view> lookAlikes;
  for (const Mark& mark : FindMarks(half)) {
    const auto begin = static_cast<std::size_t>(mark.text.data() - half.data());
    const std::size_t end = begin + mark.text.size();
    if (std::none_of(wide.begin() + static_cast<std::ptrdiff_t>(begin),
                     wide.begin() + static_cast<std::ptrdiff_t>(end), [](bool w) { return w; }))
      continue;
    const auto found = std::find(missing.begin(), missing.end(), KeyOf(mark));
    if (found == missing.end())
      continue;
    missing.erase(found);
    lookAlikes.push_back(translation.substr(from[begin], from[end] - from[begin]));
  }
  return lookAlikes;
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
    if (s.substr(i, 3) == "\\u{") {
      const std::size_t close = s.find('}', i + 3);
      i = close == std::string_view::npos ? s.size() : close + 1;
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

MarkDifference CompareMarks(std::string_view original, std::string_view translation) {
  const std::vector<Mark> before = FindMarks(original);
  const std::vector<Mark> after = FindMarks(translation);
  MarkDifference difference;
  if (before.empty() && after.empty())
    return difference;
  const std::vector<Text> beforeKeys = Keys(before);
  const std::vector<Text> afterKeys = Keys(after);
  std::vector<Text> missingKeys;
  for (const std::size_t k : Unpaired(beforeKeys, afterKeys)) {
    difference.missing.push_back(before[k]);
    missingKeys.push_back(beforeKeys[k]);
  }
  for (const std::size_t k : Unpaired(afterKeys, beforeKeys))
    difference.extra.push_back(after[k]);
  if (difference.missing.empty() && difference.extra.empty()) {
    std::vector<std::string_view> inOrder[2];
    for (const Mark& mark : before) {
      if (mark.kind == MarkKind::kPrintf)
        inOrder[0].push_back(mark.text);
    }
    for (const Mark& mark : after) {
      if (mark.kind == MarkKind::kPrintf)
        inOrder[1].push_back(mark.text);
    }
    difference.reordered = inOrder[0] != inOrder[1];
  }
  if (!difference.missing.empty() && translation.find('\xA3') != std::string_view::npos)
    difference.lookAlikes = FindLookAlikes(translation, std::move(missingKeys));
  return difference;
}

}  // namespace zantrel
