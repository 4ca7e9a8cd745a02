#include "cli/command_line_main.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/console_windows.h"
#include "files/system.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// Standard output or error: the console's characters where it is one, else the bytes as they are,
// with no line break turned into CR LF.
class Output {
 public:
  Output(DWORD which, FILE* file, std::ostream& stream) : m_stream(&stream) {
    const HANDLE handle = ::GetStdHandle(which);
    if (cli::IsConsole(handle)) {
      m_console = std::make_unique<cli::ConsoleBuffer>(handle, SystemStreamEncoding());
      m_own = std::make_unique<std::ostream>(m_console.get());
      m_stream = m_own.get();
    } else {
      ::_setmode(::_fileno(file), _O_BINARY);
    }
  }
  ~Output() { m_stream->flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  std::ostream& stream() { return *m_stream; }

 private:
  std::unique_ptr<cli::ConsoleBuffer> m_console;
  std::unique_ptr<std::ostream> m_own;
  std::ostream* m_stream;
};

}  // namespace

int CommandLineMain(int argc, wchar_t* argv[]) {
  // The arguments come as UTF-16, so that any name works under any code page; the commands take
  // them in the system's encoding, as a POSIX system hands them over.
  std::vector<std::string> typed;
  for (int k = 1; k < argc; ++k) {
    const std::wstring_view argument(argv[k]);
    typed.push_back(EncodeTextFile(Utf16ToAnsi(std::u16string(argument.begin(), argument.end())),
                                   SystemStreamEncoding()));
  }
  const std::vector<std::string_view> arguments(typed.begin(), typed.end());
  // Standard output is flushed first, as the commands write it before what they say of it.
  Output err(STD_ERROR_HANDLE, stderr, std::cerr);
  Output out(STD_OUTPUT_HANDLE, stdout, std::cout);
  return RunCommandLine(arguments, out.stream(), err.stream());
}

}  // namespace zantrel
