// An open file descriptor that closes itself, for the readers and writers of whole files.
#pragma once

#include <unistd.h>

#include <cerrno>

namespace zantrel::detail {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    // A close on the way out of a failure must not hide the failure's errno.
    const int error = errno;
    if (fd_ >= 0)
      ::close(fd_);
    errno = error;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  [[nodiscard]] int get() const { return fd_; }
  // Closes now and reports whether the close succeeded: a failed close can mean lost data.
  [[nodiscard]] bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Sets errno to `error` and gives `result`, for a failure that no system call reported.
template <typename T>
T Failing(int error, T result) {
  errno = error;
  return result;
}

}  // namespace zantrel::detail
