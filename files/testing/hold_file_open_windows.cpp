// Holds a file open, as an editor that locks it does, for the tests of whole files: opens the
// file named by its argument with no sharing, says "held" on standard output, and keeps it open
// until its standard input ends. Wine enforces sharing only between its own processes, so the
// holder must be another process.
#include <windows.h>

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 2)
    return 2;
  const HANDLE file = ::CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return 1;
  DWORD done = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), "held", 4, &done, nullptr);
  char byte = 0;
  while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &done, nullptr) && done != 0) {
  }
  ::CloseHandle(file);
  return 0;
}
