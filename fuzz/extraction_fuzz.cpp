// The extraction command against the pairing on bytes that every other step asks where an extracted
// string stands (QuotedStringRanges): quotes pair up in order along a line, a quote without a
// partner before the next LF is passed over, and the result is normalised.
#include <cstdlib>

#include "localise/extract_quoted_strings.h"
#include "localise/normalise_line_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  source = source.substr(0, source.find('\0'));
  const zantrel::Result<zantrel::ExtractedStrings> extracted =
      zantrel::ExtractQuotedStrings(source);

  const std::vector<zantrel::SourceRange> ranges = zantrel::QuotedStringRanges(source);
  if (ranges.empty()) {
    if (extracted || extracted.failure().problem != zantrel::Problem::kNothingQuoted)
      std::abort();
    return 0;
  }
  if (!extracted || extracted->count != static_cast<std::int32_t>(ranges.size()))
    std::abort();
  std::string joined;
  for (const zantrel::SourceRange& range : ranges)
    (joined += source.substr(range.begin + 1, range.end - range.begin - 2)) += "\r\n";
  if (extracted->lines != zantrel::NormaliseLineBlock(joined))
    std::abort();
  return 0;
}
