#include "localise/localise_source.h"

#include <gtest/gtest.h>

#include "desktop/fake_desktop.h"
#include "localise/commands.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

Text Q(std::string_view utf8) {
  return ConcatText({"\"", Utf8ToAnsi(utf8), "\""});
}

TEST(ApplyTranslationTable, RowsInOrderEachOnTheFirstOccurrenceLeft) {
  struct Case {
    const char* label;
    Text source;
    TranslationTable table;
    Text expected;
  } cases[] = {
      {"case is ignored",
       "s = \"This 's an example\";",
       {{Q("this 's an example"), Q("这是一个例子")}},
       "s = " + Q("这是一个例子") + ";"},
      {"a missing find changes nothing",
       "\"a\" \"b\"",
       {{"\"zz\"", "\"y\""}, {"\"b\"", "\"c\""}},
       "\"a\" \"c\""},
      {"same find twice",
       "\"Yes\" \"Yes\" \"Yes\"",
       {{"\"Yes\"", Q("是")}, {"\"Yes\"", Q("好")}},
       Q("是") + " " + Q("好") + " \"Yes\""},
      {"replacement equal to find",
       "\"Yes\" \"Yes\"",
       {{"\"Yes\"", "\"Yes\""}, {"\"Yes\"", Q("好")}},
       Q("好") + " \"Yes\""},
      {"a later row meets an earlier replacement",
       "\"A\" \"B\"",
       {{"\"A\"", "\"B\""}, {"\"B\"", "\"C\""}},
       "\"C\" \"B\""},
      {"rows are never repeated", "\"A\" \"B\"", {{"\"A\"", "\"A\" \"A\""}}, "\"A\" \"A\" \"B\""},
      {"an empty replacement deletes", "x\"A\"y", {{"\"A\"", ""}}, "xy"},
      {"a find without quotes matches inside words", "book OK", {{"ok", "X"}}, "boX OK"},
      {"an empty find", "abc", {{"", "X"}}, "abc"},
      {"a CR left by trailing empty lines", "\"a\" \"b\"", {{"\"a\"", "\"x\"\r"}}, "\"x\"\r \"b\""},
      {"an LF find takes the line break with it", "x\r\n\"a\"", {{"\n\"a\"", "\"b\""}}, "x\r\"b\""},
      {"empty source", "", {{"\"a\"", "\"b\""}}, ""},
      {"the fix-up also without any row matching",
       "[\"x.\"\xA3\xA9)]",
       {{"\"zz\"", "\"y\""}},
       "[\"x.).\")]"},
      {"the fix-up after the rows", "(\"a\")]", {{"\"a\"", "\"b.\"\xA3\xA9"}}, "(\"b.).\")]"},
      {"a match may not start inside a character",
       "\xB0\"a\" \"a\"",
       {{"\"a\"", "\"b\""}},
       "\xB0\"a\" \"b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ApplyTranslationTable(c.source, c.table), c.expected);
  }
}

// The whole command on a fake desktop: boxes in, result file, shell request and messages out.
TEST(LocaliseStringsCommand, WritesTheResultFileAndOpensIt) {
  FakeDesktop desktop;
  desktop.programDirectory = Utf8ToAnsi("/opt/汉化");
  const Text source = "Say(\"this 's an example\");\r\nSay(\"Every row is in this format\");";
  const Text list = Utf8ToAnsi(
      "\"this 's an example\"---\"这是一个例子\"\r\n\"every row is in this "
      "format\"---\"每一行都是这种格式\"");
  desktop.boxes[Box::编辑框1] = source;
  desktop.boxes[Box::编辑框3] = list;
  LocaliseStringsCommand(desktop);

  const Text path = Utf8ToAnsi("/opt/汉化/替代翻译完成.txt");
  EXPECT_EQ(desktop.files[path],
            Utf8ToAnsi("Say(\"这是一个例子\");\r\nSay(\"每一行都是这种格式\");"));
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
  EXPECT_EQ(desktop.files.at(ResultFilePath(desktop)), "");
  EXPECT_EQ(desktop.shellRequests.size(), 1u);
}

TEST(LocaliseStringsCommand, ARejectedListWritesNothing) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框1] = "\"a\"";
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
