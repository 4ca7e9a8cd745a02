// Any bytes cross to UTF-16 and back unchanged; any UTF-16 crosses to bytes without a crash.
#include <cstdlib>
#include <cstring>

#include "text/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (zantrel::Utf16ToAnsi(zantrel::AnsiToUtf16(bytes)) != bytes)
    std::abort();
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * 2);
  const std::string ansi = zantrel::Utf16ToAnsi(units);
  if (zantrel::AnsiToUtf8(bytes).empty() != bytes.empty())
    std::abort();
  (void)zantrel::Utf8ToAnsi(bytes);
  (void)ansi;
  return 0;
}
