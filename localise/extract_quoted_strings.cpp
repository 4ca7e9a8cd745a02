#include "localise/extract_quoted_strings.h"

#include "localise/normalise_line_block.h"
#include "regex/regex_object.h"
#include "text/code_page.h"

namespace zantrel {

std::int32_t ExtractQuotedStrings(Desktop& desktop, std::string_view source) {
  RegexObject regex;
  if (!regex.Create(Utf8ToAnsi("#引号(.*?)#引号"), source, /*caseSensitive=*/false,
                    /*multiline=*/false, /*global=*/true, /*quotePlaceholder=*/true)) {
    desktop.ShowMessage(Utf8ToAnsi("正则创建失败，请检查正则表达式语句是否有误！"), kStyleStop,
                        std::nullopt);
    return 0;
  }
  const std::int32_t count = regex.MatchCount();
  if (count == 0) {
    // The digit is part of the message, not a formatted count.
    desktop.ShowMessage(Utf8ToAnsi("匹配失败，请检检查正则语句是否有误，数量：0"), kStyleStop,
                        std::nullopt);
    return 0;
  }
  Text joined;
  for (std::int32_t i = 1; i <= count; ++i) {
    joined += regex.SubMatchText(i, 1);
    joined += "\r\n";
  }
  desktop.SetBoxText(Box::编辑框2, NormaliseLineBlock(joined));
  return count;
}

}  // namespace zantrel
