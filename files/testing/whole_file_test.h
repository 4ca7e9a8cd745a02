// The fixture of the tests of whole files, on every system: a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "files/testing/temporary_folder.h"

namespace zantrel::testing {

class WholeFile : public ::testing::Test {
 protected:
  // An ANSI path inside the test folder.
  Text Path(std::string_view utf8Name) const { return folder_.AnsiPath(utf8Name); }

  TemporaryFolder folder_;
  const std::filesystem::path& dir_ = folder_.path();
};

}  // namespace zantrel::testing
