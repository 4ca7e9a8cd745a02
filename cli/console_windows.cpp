/*
 * ConsoleBuffer only collects bytes as they arrive, through overflow for one character and xsputn
 * for a run, and writes nothing until sync. sync turns everything pending into UTF-16, either
 * straight from the code page or, for UTF-8, through the code page first, and hands it to
 * WriteConsoleW. The destructor calls sync, so whatever is left is written when the buffer goes.
 */
#include "cli/console_windows.h"

#include <algorithm>

#include "text/code_page.h"

namespace zantrel::cli {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof()))
    m_pending += traits_type::to_char_type(c);
  return traits_type::not_eof(c);
}

std::streamsize ConsoleBuffer::xsputn(const char* s, std::streamsize n) {
  m_pending.append(s, static_cast<std::size_t>(n));
  return n;
}

int ConsoleBuffer::sync() {
  const std::u16string text =
      AnsiToUtf16(m_encoding == FileEncoding::kCodePage ? m_pending : Utf8ToAnsi(m_pending));
  // Cleared before the writes, so a write that fails drops this text instead of sending it again
  // at the next flush.
  m_pending.clear();
  std::u16string_view left = text;
  while (!left.empty()) {
    // The console takes a limited amount at once.
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(left.size(), 8192));
    DWORD written = 0;
    // A failed call or one that writes nothing ends with -1, so the loop cannot spin; a shorter
    // write leaves the rest for the next turn.
    if (!::WriteConsoleW(m_console, left.data(), piece, &written, nullptr) || written == 0)
      return -1;
    left.remove_prefix(written);
  }
  return 0;
}

}  // namespace zantrel::cli
