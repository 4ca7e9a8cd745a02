/*
 * Runs each pair through ReplaceText on the running result, sharing count, start and case flag
 * across all pairs.
 */
#include "text/chained_replace.h"

#include <cassert>

namespace zantrel {

Text ChainedReplace(std::string_view text, std::initializer_list<ReplacePair> pairs,
                    std::optional<std::int32_t> count, std::int32_t start, bool caseSensitive) {
  assert(pairs.size() >= 1 && pairs.size() <= 5 && "ChainedReplace takes one to five pairs");
  if (start == 0)
    start = 1;
  Text current(text);
  for (const ReplacePair& pair : pairs) {
    current =
        ReplaceText(current, pair.find, pair.replacement, start, count.value_or(-1), caseSensitive);
  }
  return current;
}

}  // namespace zantrel
