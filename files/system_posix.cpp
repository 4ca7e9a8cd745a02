#include "files/system.h"

#include <langinfo.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "files/path_bytes.h"
#include "text/code_page.h"

namespace zantrel {

const char kPathSeparator = '/';

Text ExecutableDirectory() {
  std::array<char, PATH_MAX> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0)
    return {};
  const std::string_view path(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? Text() : PathFromFileSystem(path.substr(0, slash));
}

FileEncoding SystemFileEncoding() {
  return FileEncodingOfCharacterSet(::nl_langinfo(CODESET));
}

// No locale's character set has a mark.
FileEncoding SystemStreamEncoding() {
  return SystemFileEncoding();
}

std::uint32_t LastSystemError() {
  return static_cast<std::uint32_t>(errno);
}

Text SystemErrorText(std::uint32_t error) {
  // In the locale's character set, which is the code page's own or read as UTF-8.
  const std::string_view words = std::strerror(static_cast<int>(error));
  return SystemFileEncoding() == FileEncoding::kCodePage ? Text(words) : Utf8ToAnsi(words);
}

}  // namespace zantrel
