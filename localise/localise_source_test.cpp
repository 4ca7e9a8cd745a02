/*
 * Runs LocaliseStringsCommand end to end on a FakeDesktop, which records files, shell requests and
 * messages instead of touching the system. Each test puts the source in 编辑框1 and the list in 编辑框3,
 * runs the command, then checks the file at ResultFilePath, the shell requests and the messages.
 */
#include "localise/localise_source.h"

#include <gtest/gtest.h>

#include "desktop/fake_desktop.h"
#include "localise/commands.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// The whole command on a fake desktop: boxes in, result file, shell request and messages out.
TEST(LocaliseStringsCommand, WritesTheResultFileAndOpensIt) {
  FakeDesktop desktop;
  desktop.programDirectory = Utf8ToAnsi("/opt/汉化");
  const Text source = "Say(\"this 's an example\");\r\nSay(\"Every row is in this format\");";
  // The second find says "every" where the source says "Every", so the expected file also shows
  // that rows match with A-Z folded.
  const Text list = Utf8ToAnsi(
      "\"this 's an example\"---\"这是一个例子\"\r\n\"every row is in this "
      "format\"---\"每一行都是这种格式\"");
  desktop.boxes[Box::编辑框1] = source;
  desktop.boxes[Box::编辑框3] = list;
  LocaliseStringsCommand(desktop);

  const Text path = Utf8ToAnsi("/opt/汉化/替代翻译完成.txt");
  EXPECT_EQ(desktop.files[path],
            Utf8ToAnsi("Say(\"这是一个例子\");\r\nSay(\"每一行都是这种格式\");"));
  // The last field, 2, is what the fake records for the kShowNormal the command passes.
  EXPECT_EQ(
      desktop.shellRequests,
      (std::vector<FakeDesktop::ShellRequest>{{kShellOpen, path, std::nullopt, std::nullopt, 2}}));
  EXPECT_TRUE(desktop.messages.empty());
  EXPECT_EQ(desktop.boxes[Box::编辑框1], source) << "the boxes keep what they held";
  EXPECT_EQ(desktop.boxes[Box::编辑框3], list);

  LocaliseStringsCommand(desktop);
  EXPECT_EQ(desktop.files.size(), 1u) << "a second run rewrites the same file";
}

TEST(LocaliseStringsCommand, EmptySourceGivesAnEmptyFileThatIsStillOpened) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框3] = "\"a\"---\"b\"";
  LocaliseStringsCommand(desktop);
  // An empty source is no failure: the empty result is still written and one open request follows.
  EXPECT_EQ(desktop.files.at(ResultFilePath(desktop)), "");
  EXPECT_EQ(desktop.shellRequests.size(), 1u);
}

TEST(LocaliseStringsCommand, ARejectedListWritesNothing) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框1] = "\"a\"";
  // The second line has no --- separator, so the list is refused before anything is written: the
  // earlier file stays, nothing is opened, and exactly one message is shown.
  desktop.boxes[Box::编辑框3] = "\"a\"---\"b\"\r\nno separator";
  desktop.files[ResultFilePath(desktop)] = "earlier";
  LocaliseStringsCommand(desktop);
  EXPECT_EQ(desktop.files[ResultFilePath(desktop)], "earlier");
  EXPECT_TRUE(desktop.shellRequests.empty());
  EXPECT_EQ(desktop.messages.size(), 1u);
}

TEST(LocaliseStringsCommand, TheResultIsWrittenInTheSystemsEncoding) {
  // A byte that stands for no character reaches the file as itself.
  const Text source = Utf8ToAnsi("Say(\"a\"); // 注释\r\n") + "\x80";
  // Under kCodePage the file keeps the ANSI bytes; under kUtf8 the text is re-encoded, while the
  // stray 0x80 still ends up as that one byte.
  for (const auto& [encoding, expected] :
       {std::pair{FileEncoding::kCodePage, Utf8ToAnsi("Say(\"甲\"); // 注释\r\n") + "\x80"},
        std::pair{FileEncoding::kUtf8, Bytes("Say(\"甲\"); // 注释\r\n\x80")}}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    FakeDesktop desktop;
    desktop.systemEncoding = encoding;
    desktop.boxes[Box::编辑框1] = source;
    desktop.boxes[Box::编辑框3] = Utf8ToAnsi("\"a\"---\"甲\"");
    LocaliseStringsCommand(desktop);
    EXPECT_EQ(desktop.files[ResultFilePath(desktop)], expected);
  }
}

TEST(LocaliseStringsCommand, AResultThatCannotBeOpenedSaysWhereItIs) {
  FakeDesktop desktop;
  // With shellFails set, OpenWithShell reports failure, so the message must carry the path with
  // kStyleOk and the default caption.
  desktop.shellFails = true;
  desktop.boxes[Box::编辑框1] = "\"a\"";
  desktop.boxes[Box::编辑框3] = "\"a\"---\"b\"";
  LocaliseStringsCommand(desktop);
  const Text path = ResultFilePath(desktop);
  EXPECT_EQ(desktop.files[path], "\"b\"");
  EXPECT_EQ(desktop.messages, (std::vector<FakeDesktop::Message>{
                                  {ConcatText({Utf8ToAnsi("已写入结果文件，但无法打开："), path}),
                                   kStyleOk, Text(kDefaultCaption)}}));
}

TEST(LocaliseStringsCommand, AnUnwritableResultIsReportedAndNotOpened) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框1] = "\"a\"";
  desktop.boxes[Box::编辑框3] = "\"a\"---\"b\"";
  const Text path = ResultFilePath(desktop);
  desktop.files[path] = "earlier";
  // Marking the path unwritable makes WriteTextFile fail, so the earlier content must survive
  // alongside a kStyleStop message naming the path.
  desktop.unwritable.insert(path);
  LocaliseStringsCommand(desktop);
  EXPECT_EQ(desktop.files[path], "earlier");
  EXPECT_TRUE(desktop.shellRequests.empty());
  EXPECT_EQ(
      desktop.messages,
      (std::vector<FakeDesktop::Message>{{ConcatText({Utf8ToAnsi("无法写入结果文件："), path}),
                                          kStyleStop, Text(kDefaultCaption)}}));
}

}  // namespace
}  // namespace zantrel
