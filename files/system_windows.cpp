#include "files/system.h"

#include <windows.h>

#include <string>

#include "text/code_page.h"

namespace zantrel {

const char kPathSeparator = '\\';

Text ExecutableDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(2 * path.size());
  }
  const std::size_t backslash = path.rfind(L'\\');
  if (backslash == std::wstring::npos)
    return {};
  path.resize(backslash);
  return Utf16ToAnsi(std::u16string(path.begin(), path.end()));
}

// 936 is the simplified-Chinese code page, whose bytes the program's own code page writes. Under
// any other ANSI code page but UTF-8, a Chinese translation would turn into question marks: the
// files are UTF-8 there, with the mark by which Notepad and the other Windows editors know it.
FileEncoding SystemFileEncoding() {
  switch (::GetACP()) {
    case 936:
      return FileEncoding::kCodePage;
    case CP_UTF8:
      return FileEncoding::kUtf8;
    default:
      return FileEncoding::kUtf8WithMark;
  }
}

FileEncoding SystemStreamEncoding() {
  const FileEncoding files = SystemFileEncoding();
  return files == FileEncoding::kUtf8WithMark ? FileEncoding::kUtf8 : files;
}

std::uint32_t LastSystemError() {
  return ::GetLastError();
}

// The system's message in the user's language, without the line break and full stop that end it,
// as it stands in brackets after a file's name.
Text SystemErrorText(std::uint32_t error) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0)
    return Utf8ToAnsi("错误 " + std::to_string(error));
  std::u16string words(buffer, buffer + length);
  ::LocalFree(buffer);
  while (!words.empty() && (words.back() == u'\r' || words.back() == u'\n' ||
                            words.back() == u' ' || words.back() == u'.' || words.back() == u'。'))
    words.pop_back();
  return Utf16ToAnsi(words);
}

}  // namespace zantrel
