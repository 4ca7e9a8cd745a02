// The real mod sources that the benchmarks read: from $ZANTREL_CORPUS, else from the folder the
// build was configured with.
#pragma once

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace zantrel::bench {

// The file's bytes (UTF-8), or nothing when it is not there.
inline std::optional<std::string> ReadCorpusFile(const std::string& name) {
  const char* dir = std::getenv("ZANTREL_CORPUS");
  std::ifstream file(std::string(dir != nullptr ? dir : ZANTREL_CORPUS_DIR) + "/" + name,
                     std::ios::binary);
  if (!file)
    return std::nullopt;
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace zantrel::bench
