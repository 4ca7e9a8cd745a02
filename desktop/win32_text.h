// Texts crossing to Win32's wide functions and back: UTF-16, whose code units Windows holds as
// wchar_t.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "text/code_page.h"

namespace zantrel {

// An ANSI text as UTF-16 for a wide function.
[[nodiscard]] inline std::wstring Wide(std::string_view ansi) {
  const std::u16string utf16 = AnsiToUtf16(ansi);
  return {utf16.begin(), utf16.end()};
}

[[nodiscard]] inline std::u16string_view Utf16(std::wstring_view wide) {
  return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}

// A window's whole text, a control's included, however long.
[[nodiscard]] inline std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace zantrel
