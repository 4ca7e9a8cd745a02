// zantrel.com as Windows runs it: its arguments in UTF-16, its output redirected to files in the
// system's encoding, and a console's characters.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/console_windows.h"
#include "files/system.h"
#include "files/testing/temporary_folder.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

struct Ran {
  DWORD status;
  std::string out;
  std::string err;
};

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs zantrel.com, which stands beside the test, in `folder` with these arguments, its standard
// output and error redirected to files.
Ran Zantrel(const fs::path& folder, const std::wstring& arguments) {
  const std::u16string directory = AnsiToUtf16(ExecutableDirectory());
  std::wstring command =
      L"\"" + std::wstring(directory.begin(), directory.end()) + L"\\zantrel.com\" " + arguments;
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const auto create = [&](const wchar_t* name) {
    return ::CreateFileW((folder / name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = create(L"out");
  startup.hStdError = create(L"err");
  PROCESS_INFORMATION process{};
  DWORD status = 255;
  if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                       &startup, &process)) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
  }
  ::CloseHandle(startup.hStdOutput);
  ::CloseHandle(startup.hStdError);
  return {status, Contents(folder / L"out"), Contents(folder / L"err")};
}

// The bytes of UTF-8 text as the system's encoding writes it: the code page's own under 936, the
// simplified-Chinese code page, and UTF-8 under any other.
std::string InSystemEncoding(std::string_view utf8) {
  return ::GetACP() == 936 ? Utf8ToAnsi(utf8) : std::string(utf8);
}

constexpr std::string_view kMark = "\xEF\xBB\xBF";

TEST(CommandLineProgram, WithoutArgumentsShowsTheHelpOnStandardErrorWithStatus2) {
  const testing::TemporaryFolder folder;
  const Ran bare = Zantrel(folder.path(), L"");
  const Ran help = Zantrel(folder.path(), L"--help");
  EXPECT_EQ(bare.status, 2u);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(help.status, 0u);
  EXPECT_TRUE(help.out.starts_with(InSystemEncoding("用法：\n"))) << help.out;
  EXPECT_EQ(bare.err, help.out);
}

// A Chinese folder name works under any code page, and the output is in the system's encoding:
// where that is not the Chinese code page, a file is UTF-8 with the mark by which Windows editors
// know it, and standard output, which may be read by another program, has none.
TEST(CommandLineProgram, ChineseNamesWorkAndOnlyFilesStartWithAMark) {
  const testing::TemporaryFolder folder;
  fs::create_directory(folder.path() / L"汉化");
  std::ofstream(folder.path() / L"汉化" / L"模组.cs", std::ios::binary) << "Say(\"你好\");\r\n";
  const Ran toStandardOutput = Zantrel(folder.path(), L"extract 汉化\\模组.cs");
  EXPECT_EQ(toStandardOutput.status, 0u) << toStandardOutput.err;
  EXPECT_EQ(toStandardOutput.out, InSystemEncoding("你好"));
  const Ran toFile = Zantrel(folder.path(), L"extract 汉化\\模组.cs -o 汉化\\字符串.txt");
  EXPECT_EQ(toFile.status, 0u) << toFile.err;
  EXPECT_EQ(Contents(folder.path() / L"汉化" / L"字符串.txt"),
            ::GetACP() == 936 ? InSystemEncoding("你好") : std::string(kMark) + "你好");
}

TEST(CommandLineProgram, AFileThatCannotBeReadIsNamedWithTheSystemsWords) {
  const testing::TemporaryFolder folder;
  const Ran missing = Zantrel(folder.path(), L"extract 没有.cs");
  EXPECT_EQ(missing.status, 2u);
  EXPECT_EQ(missing.out, "");
  const std::string words = AnsiToUtf8(SystemErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(missing.err, InSystemEncoding("无法读取文件：没有.cs（" + words + "）\n"));
}

// The console gets characters, whatever its code page: what it shows is the text itself.
TEST(ConsoleBuffer, WritesTheCharactersToTheConsole) {
  ::FreeConsole();
  ASSERT_TRUE(::AllocConsole());
  const HANDLE console =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (!cli::IsConsole(console)) {
    ::FreeConsole();
    GTEST_SKIP() << "Wine made no usable console here (it needs a display or a terminal)";
  }
  ::SetConsoleOutputCP(437);
  const auto shown = [&](FileEncoding encoding, std::string_view bytes) {
    const COORD origin{0, 0};
    ::SetConsoleCursorPosition(console, origin);
    {
      cli::ConsoleBuffer buffer(console, encoding);
      std::ostream(&buffer).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::wstring screen(12, L'\0');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(console, screen.data(), static_cast<DWORD>(screen.size()), origin,
                                  &read);
    screen.resize(read);
    return screen.substr(0, screen.find_last_not_of(L' ') + 1);
  };
  EXPECT_EQ(shown(FileEncoding::kUtf8, "用法：汉化"), L"用法：汉化");
  EXPECT_EQ(shown(FileEncoding::kCodePage, Utf8ToAnsi("翻译完成：x")), L"翻译完成：x");
  ::CloseHandle(console);
  ::FreeConsole();
}

}  // namespace
}  // namespace zantrel
