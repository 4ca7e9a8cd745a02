// The system's codes for the failures that tests provoke, which differ between the systems
// (system_errors_posix.cpp, system_errors_windows.cpp).
#pragma once

#include <cstdint>

namespace zantrel::testing {

struct SystemErrors {
  std::uint32_t missingFile;    // reading a file that is not there
  std::uint32_t missingFolder;  // a folder of the path is not there
  std::uint32_t folder;         // a folder where a file should be
  std::uint32_t readOnly;       // a file nobody may write
};

extern const SystemErrors kSystemErrors;

}  // namespace zantrel::testing
