// Reading and replacing whole files where Windows has its own ways: the read-only attribute,
// files that other programs hold open, and their errors.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "files/atomic_write.h"
#include "files/path_bytes_windows.h"
#include "files/read_whole_file.h"
#include "files/system.h"
#include "files/testing/whole_file_test.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;
using testing::WholeFile;

// Counts the entries directly in dir, to show that no temporary file stays behind.
std::size_t Entries(const fs::path& dir) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST_F(WholeFile, AReadOnlyFileIsNotReplaced) {
  const Text path = Path("result.txt");
  ASSERT_TRUE(WriteWholeFile(path, "earlier"));
  const std::wstring wide = WidePath(path);
  // The read-only attribute stands for the POSIX mode 0444; the writer must refuse the file and
  // report ERROR_ACCESS_DENIED.
  ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(WriteWholeFile(path, "new"));
  EXPECT_EQ(LastSystemError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadWholeFile(path), "earlier");
  // The refused write left the read-only attribute in place.
  EXPECT_EQ(::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Entries(dir_), 1u) << "no temporary file is left behind";
  ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Another process, as an editor that locks the result, holds the file open with no sharing until
// the object ends.
class HeldOpen {
 public:
  // Two inheritable pipes give the child process its standard input and output; held() is true
  // only once the child has written "held".
  explicit HeldOpen(const Text& path) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childInput = nullptr;
    HANDLE childOutput = nullptr;
    // If either pipe fails, the constructor returns early and m_held stays false.
    if (!::CreatePipe(&childInput, &m_input, &inherited, 0) ||
        !::CreatePipe(&m_output, &childOutput, &inherited, 0))
      return;
    ::SetHandleInformation(m_input, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);
    // The holder program is looked for in the folder of the running executable.
    const std::u16string holder =
        AnsiToUtf16(ExecutableDirectory()) + u"\\zantrel_hold_file_open.exe";
    // Both paths are quoted, so spaces in either stay part of one argument.
    std::wstring command =
        L"\"" + std::wstring(holder.begin(), holder.end()) + L"\" \"" + WidePath(path) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // Inheritance is on, so the child gets the two pipe ends; CreateProcessW needs a writable
    // command line, hence command.data().
    const bool started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, nullptr, &startup, &process);
    ::CloseHandle(childInput);
    ::CloseHandle(childOutput);
    // Without a process, m_process stays null and the destructor waits for nothing.
    if (!started)
      return;
    ::CloseHandle(process.hThread);
    m_process = process.hProcess;
    // The read blocks until the child answers. Only all four bytes spelling "held" count, so a
    // short read or a child that ended without answering gives false.
    char said[4] = {};
    DWORD got = 0;
    m_held = ::ReadFile(m_output, said, sizeof(said), &got, nullptr) && got == 4 &&
             std::string(said, 4) == "held";
  }
  // Closing m_input is what lets the child finish, so it comes before the wait; the wait is
  // bounded at 10 seconds.
  ~HeldOpen() {
    ::CloseHandle(m_input);  // the holder's standard input ends, and it lets go
    if (m_process != nullptr) {
      ::WaitForSingleObject(m_process, 10000);
      ::CloseHandle(m_process);
    }
    ::CloseHandle(m_output);
  }
  // Copies are deleted because two objects would close the same handles twice.
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

  [[nodiscard]] bool held() const { return m_held; }

 private:
  // The parent's end of the child's standard input; the parent never writes to it, and closing it
  // tells the child to let go.
  HANDLE m_input = nullptr;
  // The parent's end of the child's standard output, read once for the "held" answer.
  HANDLE m_output = nullptr;
  HANDLE m_process = nullptr;
  bool m_held = false;
};

TEST_F(WholeFile, AFileAnotherProgramHoldsOpenIsReportedAndNeverHalfWritten) {
  const Text path = Path("替代翻译完成.txt");
  ASSERT_TRUE(WriteWholeFile(path, "earlier"));
  {
    // The file is held only inside this block; the destructor releases it before the checks after
    // the block.
    const HeldOpen editor(path);
    ASSERT_TRUE(editor.held());
    // A plain write, a text write and a read must each fail with ERROR_SHARING_VIOLATION while the
    // file is held.
    EXPECT_FALSE(WriteWholeFile(path, "new"));
    EXPECT_EQ(LastSystemError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(WriteWholeTextFile(path, "new", FileEncoding::kUtf8WithMark));
    EXPECT_EQ(LastSystemError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(ReadWholeFile(path), std::nullopt);
    EXPECT_EQ(LastSystemError(), ERROR_SHARING_VIOLATION);
  }
  // Once released, the file still holds the earlier bytes, and no temporary file was left beside
  // it.
  EXPECT_EQ(ReadWholeFile(path), "earlier");
  EXPECT_EQ(Entries(dir_), 1u) << "no temporary file is left behind";
  ASSERT_TRUE(WriteWholeFile(path, "new")) << "once the other program lets go";
  EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST_F(WholeFile, AFailureLeavesTheSystemsErrorTellingWhy) {
  fs::create_directory(dir_ / "folder");
  const struct {
    const char* label;
    bool read;
    Text path;
    DWORD error;
  } cases[] = {
      {"reading a missing file", true, Path("missing"), ERROR_FILE_NOT_FOUND},
      {"reading in a missing folder", true, Path("missing/x.txt"), ERROR_PATH_NOT_FOUND},
      {"reading a folder", true, Path("folder"), ERROR_ACCESS_DENIED},
      {"writing in a missing folder", false, Path("missing/x.txt"), ERROR_PATH_NOT_FOUND},
      {"writing over a folder", false, Path("folder"), ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ::SetLastError(0);
    // A read counts as failed when it gives no value, and a write when it returns false.
    EXPECT_FALSE(c.read ? ReadWholeFile(c.path).has_value() : WriteWholeFile(c.path, "x"));
    EXPECT_EQ(LastSystemError(), c.error);
  }
}

}  // namespace
}  // namespace zantrel
