#include "files/system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "files/path_bytes.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

TEST(ExecutableDirectory, IsTheTestProgramsFolder) {
  const Text dir = ExecutableDirectory();
  EXPECT_EQ(fs::path(FileSystemPath(dir)), fs::canonical("/proc/self/exe").parent_path());
  EXPECT_NE(dir.back(), '/');
}

// The words come as the locale has them: the plain C locale's English here.
TEST(SystemErrorText, IsTheSystemsWordsInTheCodePage) {
  EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
}

}  // namespace
}  // namespace zantrel
