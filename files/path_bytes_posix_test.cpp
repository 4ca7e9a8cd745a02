#include "files/path_bytes.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace zantrel {
namespace {

TEST(FileSystemPath, EveryPathCrossesIntoTheCodePageAndBack) {
  struct Case {
    const char* label;
    std::string fileSystem;
    Text ansi;  // empty: only the round trip is checked
  };
  const Case cases[] = {
      {"ASCII", "/opt/zantrel", "/opt/zantrel"},
      {"UTF-8 Chinese", "/srv/程序", Utf8ToAnsi("/srv/程序")},
      {"a GBK-named folder", "/srv/\xD6\xD0\xCE\xC4/x", ""},
      {"a Latin-1 name", "/home/Ren\xE9", ""},
      {"a cut UTF-8 sequence", "/a\xE4\xB8", ""},
      {"a GBK name that reads as a UTF-8 character", "/\xC3\xA9", Utf8ToAnsi("/é")},
      {"every byte",
       [] {
         std::string all;
         for (int b = 1; b < 256; ++b)
           all += static_cast<char>(b);
         return all;
       }(),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Text ansi = PathFromFileSystem(c.fileSystem);
    if (!c.ansi.empty()) {
      EXPECT_EQ(ansi, c.ansi);
    }
    EXPECT_EQ(FileSystemPath(ansi), c.fileSystem);
  }
  // A byte that spells no character never becomes one: the GBK bytes of 中文 stay bytes.
  EXPECT_NE(PathFromFileSystem("\xD6\xD0"), "\xD6\xD0");
}

}  // namespace
}  // namespace zantrel
