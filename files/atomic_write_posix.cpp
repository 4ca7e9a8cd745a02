#include "files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "files/file_descriptor_posix.h"
#include "files/path_bytes.h"

namespace zantrel {
namespace {

using detail::Failing;
using detail::FileDescriptor;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that replacing `path` must replace: a symbolic link's target, through any chain of
// links (as the system follows them, up to its limit). A dangling link gives where it points.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      return path;
    std::array<char, PATH_MAX> target{};
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
      errno = length < 0 ? errno : ENAMETOOLONG;
      return std::nullopt;
    }
    const std::string link(target.data(), static_cast<std::size_t>(length));
    path = link.front() == '/' ? link : Folder(path) + link;
  }
  errno = ELOOP;
  return std::nullopt;
}

// A new file beside the target, with a name of its own: created exclusively with the usual
// permissions (0666, less the umask, which the system applies), so no umask is read or changed.
// A short name keeps a long target name from pushing it past the length limit.
std::optional<std::pair<int, std::string>> CreateTemporary(const std::string& folder) {
  static std::minstd_rand random(std::random_device{}());
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = folder + ".zantrel-";
    for (int k = 0; k < 8; ++k)
      name += kLetters[letter(random)];
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
      return std::pair{fd, name};
    if (errno != EEXIST)
      return std::nullopt;
  }
  return std::nullopt;
}

// Gives the new file the replaced one's owner, group and permissions. The owner can only be kept
// by root, the group by a member of it: what the user may not keep is left as it is.
bool TakeOver(int fd, const struct stat& replaced) {
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
    [[maybe_unused]] const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
  }
  return ::fchmod(fd, replaced.st_mode & 07777) == 0;
}

// Replaces the file with what `write` writes to the descriptor it is given (see WriteWholeFile).
bool ReplaceWholeFile(std::string_view ansiPath, const std::function<bool(int)>& write) {
  if (ansiPath.empty())
    return Failing(ENOENT, false);
  const std::optional<std::string> path = FollowLinks(FileSystemPath(ansiPath));
  if (!path)
    return false;
  struct stat existing {};
  const bool replacing = ::stat(path->c_str(), &existing) == 0;
  if (replacing && !S_ISREG(existing.st_mode))
    return Failing(S_ISDIR(existing.st_mode) ? EISDIR : EINVAL, false);
  if (replacing && (existing.st_mode & 0222) == 0)
    return Failing(EACCES, false);
  if (replacing && ::access(path->c_str(), W_OK) != 0)
    return false;
  const auto temporary = CreateTemporary(Folder(*path));
  if (!temporary)
    return false;
  FileDescriptor fd(temporary->first);
  const std::string& temp = temporary->second;
  const bool ok = (!replacing || TakeOver(fd.get(), existing)) && write(fd.get()) &&
                  ::fsync(fd.get()) == 0 && fd.Close() &&
                  ::rename(temp.c_str(), path->c_str()) == 0;
  if (!ok) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
  }
  return ok;
}

}  // namespace

bool WriteWholeFile(std::string_view ansiPath, std::string_view bytes) {
  return ReplaceWholeFile(ansiPath, [bytes](int fd) { return WriteAll(fd, bytes); });
}

bool WriteWholeTextFile(std::string_view ansiPath, std::string_view text, FileEncoding encoding) {
  return ReplaceWholeFile(ansiPath, [text, encoding](int fd) {
    return EncodeTextFileInPieces(text, encoding,
                                  [fd](std::string_view bytes) { return WriteAll(fd, bytes); });
  });
}

}  // namespace zantrel
