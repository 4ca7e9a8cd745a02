#include "files/path_bytes.h"

#include <optional>

#include "text/code_page.h"
#include "text/file_encoding.h"

namespace zantrel {
namespace {

// A file-system byte that spells no character, as it is kept in an ANSI path: 84 31 A5 30 and
// on, which follow the last code of the Basic Multilingual Plane (84 31 A4 39) and stand for
// nothing in GB18030.
constexpr unsigned char kKeptByteLead = 0x84;
constexpr unsigned char kKeptByteSecond = 0x31;
constexpr unsigned char kKeptByteThirdFirst = 0xA5;

void AppendKeptByte(Text& path, unsigned char byte) {
  const unsigned index = byte - 0x80u;
  path += static_cast<char>(kKeptByteLead);
  path += static_cast<char>(kKeptByteSecond);
  path += static_cast<char>(kKeptByteThirdFirst + index / 10);
  path += static_cast<char>(0x30 + index % 10);
}

// The file-system byte kept as the four bytes at `p`, if they are one.
std::optional<char> KeptByteAt(std::string_view path, std::size_t p) {
  if (p + 4 > path.size())
    return std::nullopt;
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(path[p + k]); };
  if (at(0) != kKeptByteLead || at(1) != kKeptByteSecond || at(3) < 0x30 || at(3) > 0x39 ||
      at(2) < kKeptByteThirdFirst)
    return std::nullopt;
  const unsigned index = (at(2) - kKeptByteThirdFirst) * 10u + (at(3) - 0x30u);
  if (index > 0x7F)
    return std::nullopt;
  return static_cast<char>(0x80 + index);
}

}  // namespace

std::string FileSystemPath(std::string_view ansiPath) {
  std::string path;
  std::size_t run = 0;  // start of the characters not yet converted
  for (std::size_t p = 0; p < ansiPath.size();) {
    if (const std::optional<char> kept = KeptByteAt(ansiPath, p)) {
      path += AnsiToUtf8(ansiPath.substr(run, p - run));
      path += *kept;
      p += 4;
      run = p;
    } else {
      p += CodePageCharacterLength(ansiPath, p);
    }
  }
  return path + AnsiToUtf8(ansiPath.substr(run));
}

Text PathFromFileSystem(std::string_view fileSystemPath) {
  Text path;
  std::size_t run = 0;  // start of the UTF-8 not yet converted
  for (std::size_t p = 0; p < fileSystemPath.size();) {
    if (const std::size_t length = Utf8SequenceLength(fileSystemPath, p)) {
      p += length;
      continue;
    }
    path += Utf8ToAnsi(fileSystemPath.substr(run, p - run));
    AppendKeptByte(path, static_cast<unsigned char>(fileSystemPath[p]));
    run = ++p;
  }
  return path + Utf8ToAnsi(fileSystemPath.substr(run));
}

}  // namespace zantrel
