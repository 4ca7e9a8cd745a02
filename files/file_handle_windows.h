// An open file handle that closes itself, for the readers and writers of whole files.
#pragma once

#include <windows.h>

namespace zantrel::detail {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : m_handle(handle) {}
  ~FileHandle() {
    // A close on the way out of a failure must not hide the failure's error.
    const DWORD error = ::GetLastError();
    if (valid())
      ::CloseHandle(m_handle);
    ::SetLastError(error);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  [[nodiscard]] bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
  [[nodiscard]] HANDLE get() const { return m_handle; }
  // Closes now and reports whether the close succeeded: a failed close can mean lost data.
  [[nodiscard]] bool Close() {
    const HANDLE handle = m_handle;
    m_handle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != 0;
  }

 private:
  HANDLE m_handle;
};

// Sets the last error to `error` and gives `result`, for a failure that no system call reported.
template <typename T>
T Failing(DWORD error, T result) {
  ::SetLastError(error);
  return result;
}

}  // namespace zantrel::detail
