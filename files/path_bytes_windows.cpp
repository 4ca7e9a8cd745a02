#include "files/path_bytes.h"

#include <windows.h>

#include "files/path_bytes_windows.h"
#include "files/system.h"
#include "text/code_page.h"

namespace zantrel {

// The program's arguments and messages are in the system's encoding, as the command line turns
// them from UTF-16; GB18030, the ANSI code page, holds every character of a Windows path.
std::string FileSystemPath(std::string_view ansiPath) {
  return EncodeTextFile(ansiPath, SystemStreamEncoding());
}

Text PathFromFileSystem(std::string_view fileSystemPath) {
  return SystemStreamEncoding() == FileEncoding::kCodePage ? Text(fileSystemPath)
                                                           : Utf8ToAnsi(fileSystemPath);
}

std::wstring LongPathForm(std::wstring_view fullPath) {
  // The classic limit counts the terminating zero.
  if (fullPath.size() < MAX_PATH)
    return std::wstring(fullPath);
  const bool drive = fullPath.size() >= 3 && fullPath[1] == L':' && fullPath[2] == L'\\';
  if (drive)
    return L"\\\\?\\" + std::wstring(fullPath);
  const bool share = fullPath.starts_with(L"\\\\") && !fullPath.starts_with(L"\\\\?\\") &&
                     !fullPath.starts_with(L"\\\\.\\");
  if (share)
    return L"\\\\?\\UNC\\" + std::wstring(fullPath.substr(2));
  return std::wstring(fullPath);
}

std::wstring WidePath(std::string_view ansiPath) {
  const std::u16string utf16 = AnsiToUtf16(ansiPath);
  const std::wstring path(utf16.begin(), utf16.end());
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0)
      return {};
    if (length < full.size()) {
      full.resize(length);
      return LongPathForm(full);
    }
    full.resize(length);
  }
}

}  // namespace zantrel
