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

}  // namespace zantrel
