/*
 * Finds the folder of real mod sources, with the environment variable taking precedence over the
 * build-time default, and reads a named file from it whole in binary.
 */
#include "localise/testing/corpus.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace zantrel::testing {

std::string CorpusFolder() {
  const char* folder = std::getenv("ZANTREL_CORPUS");
  // Only an unset variable falls back; a set but empty one is still used.
  return folder != nullptr ? folder : ZANTREL_CORPUS_DIR;
}

std::optional<std::string> ReadCorpusFile(std::string_view name) {
  const std::string path = CorpusFolder() + "/" + std::string(name);
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "THE REAL MOD " << name << " IS MISSING: no " << path
              << ", so what needs it is left out (configure with -DZANTREL_CORPUS_DIR=<its "
                 "folder>)\n";
    return std::nullopt;
  }
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace zantrel::testing
