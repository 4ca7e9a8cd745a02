/*
 * Builds the benchmark texts: mods repeated to a size, line breaks flattened, and a translation
 * list from extracted strings.
 */
#include "bench/testing/window_workloads.h"

#include <algorithm>

#include "text/code_page.h"

namespace zantrel::bench {

Text Repeated(const std::vector<Text>& mods, std::size_t bytes) {
  Text text;
  // mods must not be empty; the room covers the overshoot of one mod past `bytes`.
  text.reserve(bytes + mods.front().size());
  for (std::size_t i = 0; text.size() < bytes; ++i)
    text += mods[i % mods.size()];
  // Cuts after the first LF at or past `bytes`, keeping everything when none follows.
  const std::size_t end = text.find('\n', bytes);
  text.resize(end == Text::npos ? text.size() : end + 1);
  return text;
}

Text OnOneLine(Text text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

Text TranslationListFor(std::string_view extracted) {
  const Text translated = Utf8ToAnsi("译");
  Text list;
  // Rows are joined by CR LF, with none after the last.
  for (const Text& line : SplitText(extracted, "\r\n")) {
    if (!list.empty())
      list += "\r\n";
    list += ConcatText({"\"", line, "\"---\"", translated, line, "\""});
  }
  return list;
}

}  // namespace zantrel::bench
