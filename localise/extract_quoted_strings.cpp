#include "localise/extract_quoted_strings.h"

#include "localise/normalise_line_block.h"
#include "regex/regex_object.h"
#include "text/code_page.h"

namespace zantrel {

std::variant<ExtractedStrings, Text> ExtractStrings(std::string_view source) {
  RegexObject regex;
  if (!regex.Create(Utf8ToAnsi("#引号(.*?)#引号"), source, /*caseSensitive=*/false,
                    /*multiline=*/false, /*global=*/true, /*quotePlaceholder=*/true))
    return Utf8ToAnsi("正则创建失败，请检查正则表达式语句是否有误！");
  const std::int32_t count = regex.MatchCount();
  if (count == 0)  // the digit is part of the message, not a formatted count
    return Utf8ToAnsi("匹配失败，请检检查正则语句是否有误，数量：0");
  Text joined;
  for (std::int32_t i = 1; i <= count; ++i) {
    joined += regex.SubMatchText(i, 1);
    joined += "\r\n";
  }
  return ExtractedStrings{count, NormaliseLineBlock(joined)};
}

std::int32_t ExtractQuotedStrings(Desktop& desktop, std::string_view source) {
  std::variant<ExtractedStrings, Text> extracted = ExtractStrings(source);
  if (const Text* message = std::get_if<Text>(&extracted)) {
    desktop.ShowMessage(*message, kStyleStop, std::nullopt);
    return 0;
  }
  auto& [count, lines] = std::get<ExtractedStrings>(extracted);
  desktop.SetBoxText(Box::编辑框2, lines);
  return count;
}

}  // namespace zantrel
