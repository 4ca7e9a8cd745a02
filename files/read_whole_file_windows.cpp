#include "files/read_whole_file.h"

#include <windows.h>

#include <string>

#include "files/file_handle_windows.h"
#include "files/path_bytes_windows.h"

namespace zantrel {

using detail::Failing;

std::optional<Bytes> ReadWholeFile(std::string_view ansiPath) {
  if (ansiPath.empty())
    return Failing(ERROR_PATH_NOT_FOUND, std::nullopt);
  const std::wstring path = WidePath(ansiPath);
  if (path.empty())
    return std::nullopt;
  // Others may read the file meanwhile, but not change it under the reader. A folder cannot be
  // opened so, and the system says that access is denied.
  detail::FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid())
    return std::nullopt;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size))
    return std::nullopt;
  if (size.QuadPart >= kMaxFileBytes)
    return Failing(ERROR_FILE_TOO_LARGE, std::nullopt);
  Bytes bytes;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t have = 0;
  while (have < bytes.size()) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data() + have, static_cast<DWORD>(bytes.size() - have), &got,
                    nullptr))
      return std::nullopt;
    if (got == 0)
      break;  // the file shrank while we read it: keep what arrived
    have += got;
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace zantrel
