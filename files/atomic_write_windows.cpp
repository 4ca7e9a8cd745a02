#include "files/atomic_write.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "files/file_handle_windows.h"
#include "files/path_bytes_windows.h"

namespace zantrel {
namespace {

using detail::Failing;
using detail::FileHandle;

// Writes in pieces that a DWORD counts.
bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), piece, &written, nullptr))
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A path without its \\?\ prefix, to which LongPathForm gives one again where it needs one.
std::wstring WithoutPrefix(const std::wstring& path) {
  if (path.starts_with(L"\\\\?\\UNC\\"))
    return L"\\\\" + path.substr(8);
  if (path.starts_with(L"\\\\?\\"))
    return path.substr(4);
  return path;
}

// A new file beside the target, with a name of its own, open for this process alone. A short
// name keeps a long target name from pushing it past the length limit.
std::optional<std::pair<HANDLE, std::wstring>> CreateTemporary(const std::wstring& folder) {
  static std::minstd_rand random(std::random_device{}());
  constexpr std::wstring_view kLetters = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = folder + L".zantrel-";
    for (int k = 0; k < 8; ++k)
      name += kLetters[letter(random)];
    name = LongPathForm(name);
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
      return std::pair{file, name};
    if (::GetLastError() != ERROR_FILE_EXISTS)
      return std::nullopt;
  }
  return std::nullopt;
}

// Whether the file at `path`, which exists, may be replaced now: not read-only, no folder, and
// held open by no other program, which the system reports as a sharing violation.
bool MayReplace(const std::wstring& path, DWORD attributes) {
  if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return Failing(ERROR_ACCESS_DENIED, false);
  FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.valid();
}

// Replaces the file with what `write` writes to the handle it is given (see WriteWholeFile).
bool ReplaceWholeFile(std::string_view ansiPath, const std::function<bool(HANDLE)>& write) {
  if (ansiPath.empty())
    return Failing(ERROR_PATH_NOT_FOUND, false);
  const std::wstring path = WidePath(ansiPath);
  if (path.empty())
    return false;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !MayReplace(path, attributes))
    return false;
  const std::wstring plain = WithoutPrefix(path);
  const auto temporary = CreateTemporary(plain.substr(0, plain.rfind(L'\\') + 1));
  if (!temporary)
    return false;
  FileHandle file(temporary->first);
  const std::wstring& temp = temporary->second;
  const bool ok =
      write(file.get()) && ::FlushFileBuffers(file.get()) && file.Close() &&
      ::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    const DWORD error = ::GetLastError();
    if (file.valid()) [[maybe_unused]]
      const bool closed = file.Close();
    ::DeleteFileW(temp.c_str());
    ::SetLastError(error);
  }
  return ok;
}

}  // namespace

bool WriteWholeFile(std::string_view ansiPath, std::string_view bytes) {
  return ReplaceWholeFile(ansiPath, [bytes](HANDLE file) { return WriteAll(file, bytes); });
}

bool WriteWholeTextFile(std::string_view ansiPath, std::string_view text, FileEncoding encoding) {
  return ReplaceWholeFile(ansiPath, [text, encoding](HANDLE file) {
    return EncodeTextFileInPieces(text, encoding,
                                  [file](std::string_view bytes) { return WriteAll(file, bytes); });
  });
}

}  // namespace zantrel
