// The regex-based normalisation against the rule it is meant to apply, byte by byte.
#include <cstdlib>

#include "localise/normalise_line_block.h"

namespace {

std::string Reference(std::string_view text) {
  if (text.substr(0, 2) == "\r\n")
    text.remove_prefix(2);
  if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n")
    text.remove_suffix(2);
  const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && (i == 0 || isBreak(text[i - 1])))
      continue;
    if (c == '\n' && (i + 1 == text.size() || isBreak(text[i + 1])))
      continue;
    out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));  // a Text holds no zero byte
  if (zantrel::NormaliseLineBlock(text) != Reference(text))
    std::abort();
  return 0;
}
