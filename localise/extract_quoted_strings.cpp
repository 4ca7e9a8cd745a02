#include "localise/extract_quoted_strings.h"

#include "localise/normalise_line_block.h"
#include "regex/regex_object.h"
#include "text/code_page.h"

namespace zantrel {

Result<ExtractedStrings> ExtractQuotedStrings(std::string_view source) {
  RegexObject regex;
  if (!regex.Create(Utf8ToAnsi("#引号(.*?)#引号"), source, /*caseSensitive=*/false,
                    /*multiline=*/false, /*global=*/true, /*quotePlaceholder=*/true))
    return Failure{Problem::kPatternFailed};
  const std::int32_t count = regex.MatchCount();
  if (count == 0)
    return Failure{Problem::kNothingQuoted};
  Text joined;
  for (std::int32_t i = 1; i <= count; ++i) {
    joined += regex.SubMatchText(i, 1);
    joined += "\r\n";
  }
  return ExtractedStrings{count, NormaliseLineBlock(joined)};
}

// A quote and an LF are single bytes that no character of the code page contains, so pairing the
// bytes finds what the extraction's pattern finds on characters.
std::vector<SourceRange> QuotedStringRanges(std::string_view source) {
  std::vector<SourceRange> ranges;
  std::size_t from = 0;
  while ((from = source.find('"', from)) != std::string_view::npos) {
    const std::size_t close = source.find_first_of("\"\n", from + 1);
    if (close != std::string_view::npos && source[close] == '"') {
      ranges.push_back({from, close + 1});
      from = close + 1;
    } else {
      from += 1;
    }
  }
  return ranges;
}

}  // namespace zantrel
