#include "checks/mark_difference.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "checks/unpaired.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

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
