#include "desktop/file_io.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <functional>
#include <random>

#include "text/code_page.h"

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

// The length of the GB18030 character at `p`, as its bytes' shapes divide the text.
std::size_t CharacterLength(std::string_view text, std::size_t p) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[p + k]); };
  const auto in = [](unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; };
  if (!in(at(0), 0x81, 0xFE) || p + 1 >= text.size())
    return 1;
  if (in(at(1), 0x30, 0x39))
    return p + 3 < text.size() && in(at(2), 0x81, 0xFE) && in(at(3), 0x30, 0x39) ? 4 : 1;
  return in(at(1), 0x40, 0xFE) && at(1) != 0x7F ? 2 : 1;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    // A close on the way out of a failure must not hide the failure's errno.
    const int error = errno;
    if (fd_ >= 0)
      ::close(fd_);
    errno = error;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded: a failed close can mean lost data.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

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

// Sets errno to `error` and gives `result`, for a failure that no system call reported.
template <typename T>
T Failing(int error, T result) {
  errno = error;
  return result;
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
      p += CharacterLength(ansiPath, p);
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

std::optional<Bytes> ReadWholeFile(std::string_view ansiPath) {
  if (ansiPath.empty())
    return Failing(ENOENT, std::nullopt);
  const std::string path = FileSystemPath(ansiPath);
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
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
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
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

namespace {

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
  Fd fd(temporary->first);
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

}  // namespace zantrel
