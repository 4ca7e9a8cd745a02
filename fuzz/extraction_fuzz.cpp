// The extraction command against a plain scan: quotes pair up in order along a line, a quote
// without a partner before the next LF is passed over, and the result is normalised.
#include <cstdlib>

#include "localise/extract_quoted_strings.h"
#include "localise/normalise_line_block.h"

namespace {

std::vector<std::string_view> QuotedStrings(std::string_view source) {
  std::vector<std::string_view> strings;
  std::size_t from = 0;
  while ((from = source.find('"', from)) != std::string_view::npos) {
    const std::size_t close = source.find_first_of("\"\n", from + 1);
    if (close != std::string_view::npos && source[close] == '"') {
      strings.push_back(source.substr(from + 1, close - from - 1));
      from = close + 1;
    } else {
      from += 1;
    }
  }
  return strings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  source = source.substr(0, source.find('\0'));
  const zantrel::Result<zantrel::ExtractedStrings> extracted =
      zantrel::ExtractQuotedStrings(source);

  const std::vector<std::string_view> expected = QuotedStrings(source);
  if (expected.empty()) {
    if (extracted || extracted.failure().problem != zantrel::Problem::kNothingQuoted)
      std::abort();
    return 0;
  }
  if (!extracted || extracted->count != static_cast<std::int32_t>(expected.size()))
    std::abort();
  std::string joined;
  for (std::string_view s : expected)
    (joined += s) += "\r\n";
  if (extracted->lines != zantrel::NormaliseLineBlock(joined))
    std::abort();
  return 0;
}
