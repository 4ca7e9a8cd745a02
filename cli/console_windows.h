// What the command line writes to a Windows console: the characters, through WriteConsoleW, so
// that Chinese shows in cmd.exe, PowerShell and Windows Terminal whatever the console's code page.
#pragma once

#include <windows.h>

#include <streambuf>
#include <string>

#include "text/file_encoding.h"

namespace zantrel::cli {

// Whether the handle is a console, which takes characters, rather than a file or a pipe, which
// take bytes.
[[nodiscard]] bool IsConsole(HANDLE handle);

// Takes bytes in the system's encoding (the code page's or UTF-8) and writes their characters to
// the console at each flush. The command line flushes where a message or an output ends, so no
// character is cut between two flushes.
class ConsoleBuffer : public std::streambuf {
 public:
  ConsoleBuffer(HANDLE console, FileEncoding encoding) : m_console(console), m_encoding(encoding) {}
  ~ConsoleBuffer() override { sync(); }
  ConsoleBuffer(const ConsoleBuffer&) = delete;
  ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  HANDLE m_console;
  FileEncoding m_encoding;
  std::string m_pending;
};

}  // namespace zantrel::cli
