// A new folder of the test's own, removed with all it holds when the test ends, even where the
// test took its write permission away.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "files/path_bytes.h"
#include "text/code_page.h"

namespace zantrel::testing {

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
      const std::filesystem::path path =
          std::filesystem::temp_directory_path() / ("zantrel-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(path))
        m_path = path;
    }
    if (m_path.empty())
      throw std::runtime_error("no temporary folder");
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, ignored)) {
      if (entry.is_directory(ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
  // The ANSI path of `name` (UTF-8) inside the folder; of the folder itself for no name.
  [[nodiscard]] Text AnsiPath(std::string_view utf8Name = {}) const {
    const std::u8string name(utf8Name.begin(), utf8Name.end());
    const std::u8string path = (name.empty() ? m_path : m_path / name).u8string();
    return Utf8ToAnsi(std::string(path.begin(), path.end()));
  }
  // The same as the system hands it to the program, in an argument.
  [[nodiscard]] std::string operator/(std::string_view utf8Name) const {
    return FileSystemPath(AnsiPath(utf8Name));
  }

 private:
  std::filesystem::path m_path;
};

}  // namespace zantrel::testing
