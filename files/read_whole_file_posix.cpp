/*
 * Reads a whole regular file on POSIX: the ANSI path becomes file-system bytes, the open
 * descriptor's size is checked against the limit, and reads fill a buffer of that size.
 */
#include "files/read_whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_descriptor_posix.h"
#include "files/path_bytes.h"

namespace zantrel {

using detail::Failing;

std::optional<Bytes> ReadWholeFile(std::string_view ansiPath) {
  if (ansiPath.empty())
    return Failing(ENOENT, std::nullopt);
  const std::string path = FileSystemPath(ansiPath);
  detail::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0)
    return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0)
    return std::nullopt;
  if (!S_ISREG(st.st_mode))
    return Failing(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, std::nullopt);
  if (st.st_size >= kMaxFileBytes)
    return Failing(EFBIG, std::nullopt);
  Bytes bytes;
  // The buffer takes its size from fstat, but a read may return fewer bytes, so the loop reads
  // until the buffer is full or the file ends.
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
    // A read interrupted by a signal is retried, not reported.
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return std::nullopt;
    if (got == 0)
      break;  // the file shrank while we read it: keep what arrived
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace zantrel
