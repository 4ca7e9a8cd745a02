// Any bytes cross to UTF-16 and back unchanged, and through UTF-8 too. The same bytes read as
// UTF-16 cross to the code page without a crash, and back unchanged when they hold no lone
// surrogate. The entry points that write into a caller's buffer give what the others return, in
// buffers of exactly the promised size, so that a write past one shows.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "text/code_page.h"

namespace {

bool HoldsLoneSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      ++i;
    else if (text[i] >= 0xD800 && text[i] <= 0xDFFF)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zantrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string utf16 = AnsiToUtf16(bytes);
  if (Utf16ToAnsi(utf16) != bytes || Utf8ToAnsi(AnsiToUtf8(bytes)) != bytes)
    std::abort();
  std::vector<char16_t> units(size);
  if (std::u16string_view(units.data(), AnsiToUtf16(bytes, units.data())) != utf16)
    std::abort();

  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), data, text.size() * 2);
  const std::string ansi = Utf16ToAnsi(text);
  std::vector<char> out(4 * text.size());
  if (std::string_view(out.data(), Utf16ToAnsi(text, out.data())) != ansi)
    std::abort();
  if (!HoldsLoneSurrogate(text) && AnsiToUtf16(ansi) != text)
    std::abort();
  (void)Utf8ToAnsi(bytes);
  return 0;
}
