// Writes the manual page, zantrel.1, to the file named, at build time.
#include <cstdio>
#include <fstream>
#include <string>

#include "cli/help.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: zantrel_man_page OUTPUT\n", stderr);
    return 2;
  }
  const std::string page = zantrel::cli::ManPage();
  std::ofstream file(argv[1], std::ios::binary);
  file.write(page.data(), static_cast<std::streamsize>(page.size()));
  file.close();
  return file ? 0 : 1;
}
