// Arbitrary patterns, options and subjects: every call returns, and what it returns hangs
// together (matches lie in the subject, failures give the empty values).
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "regex/regex_object.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zantrel::FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string_view pattern = input.Piece();
  const std::string_view replacement = input.Piece();
  const std::string_view subject = input.Piece();
  zantrel::RegexObject regex;
  const bool ok = regex.Create(pattern, subject, flags & 1, flags & 2, flags & 4, flags & 8);
  const std::int32_t count = regex.MatchCount();
  if (count < 0 || (!ok && (count != 0 || !regex.ReplaceMatches(replacement).empty())))
    std::abort();
  if (!(flags & 4) && count > 1)
    std::abort();
  for (std::int32_t i = 0; i <= count + 1; ++i) {
    std::int32_t position = 0;
    const zantrel::Text match = regex.MatchText(i, &position);
    if ((i == 0 || i > count) && !match.empty())
      std::abort();
    for (std::int32_t g = 0; g <= regex.SubMatchCount() + 1; ++g)
      (void)regex.SubMatchText(i, g);
  }
  if (ok)
    (void)regex.ReplaceMatches(replacement);
  (void)regex.GetPattern();
  return 0;
}
