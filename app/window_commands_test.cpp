#include "app/window_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "desktop/testing/fake_desktop.h"
#include "files/atomic_write.h"
#include "files/path_bytes.h"
#include "files/read_whole_file.h"
#include "files/testing/temporary_folder.h"
#include "localise/testing/corpus.h"
#include "localise/testing/workloads.h"
#include "text/code_page.h"
#include "workflow/localisation.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;
using testing::FakeDesktop;
using Message = FakeDesktop::Message;

// The translation box's example list, 91 bytes.
const Text kExample = Utf8ToAnsi(
    "\"this 's an example\"---\"这是一个例子\"\r\n\"every row is in this "
    "format\"---\"每一行都是这种格式\"");

// The window's commands on a desktop whose boxes are in memory, with real files in a folder of the
// test's own, which is also the program's folder.
class WindowCommands : public ::testing::Test {
 protected:
  WindowCommands() { desktop_.programDirectory = Path(""); }

  // The path, in the code page, of `name` in the test's folder.
  Text Path(std::string_view name) const {
    return PathFromFileSystem(name.empty() ? folder_.path().string() : folder_ / name);
  }
  Text File(std::string_view name, std::string_view bytes) const {
    EXPECT_TRUE(WriteWholeFile(Path(name), bytes));
    return Path(name);
  }
  std::optional<Bytes> Read(std::string_view name) const { return ReadWholeFile(Path(name)); }
  Text ResultFile() const { return ResultFilePath(Path("")); }
  Message Stop(std::string_view utf8, std::string_view path = {},
               std::string_view cause = {}) const {
    Text text = ConcatText({Utf8ToAnsi(utf8), path});
    if (!cause.empty())
      text += Utf8ToAnsi(ConcatText({"（", cause, "）"}));
    return {text, kStyleStop, Text(kDefaultCaption)};
  }

  testing::TemporaryFolder folder_;
  FakeDesktop desktop_;
  std::optional<FileEncoding> listEncoding_;
};

TEST_F(WindowCommands, ExtractionFillsTheExtractedBoxOrSaysWhyNot) {
  desktop_.boxes[Box::编辑框1] = "Say(\"Hi\");\r\nSay(\"Bye\");\r\n";
  ExtractStringsCommand(desktop_);
  EXPECT_EQ(desktop_.boxes[Box::编辑框2], "Hi\r\nBye");
  EXPECT_EQ(desktop_.boxes[Box::编辑框1], "Say(\"Hi\");\r\nSay(\"Bye\");\r\n");
  EXPECT_TRUE(desktop_.messages.empty());

  desktop_.boxes[Box::编辑框1] = "no quotes";
  ExtractStringsCommand(desktop_);
  EXPECT_EQ(desktop_.boxes[Box::编辑框2], "Hi\r\nBye") << "the box keeps its list";
  EXPECT_EQ(desktop_.messages,
            std::vector<Message>{Stop("匹配失败，请检检查正则语句是否有误，数量：0")});
}

TEST_F(WindowCommands, CopyAllPutsTheWholeBoxOnTheClipboard) {
  desktop_.boxes[Box::编辑框2] = "a\r\nb\r\n";
  desktop_.clipboard = "old";
  CopyAllCommand(desktop_, Box::编辑框2);
  EXPECT_EQ(desktop_.clipboard, "a\r\nb\r\n");
  CopyAllCommand(desktop_, Box::编辑框3);
  EXPECT_EQ(desktop_.clipboard, "") << "an empty box empties the clipboard";
}

TEST_F(WindowCommands, ImportAndExportRoundTripTheExampleList) {
  ASSERT_EQ(kExample.size(), 91u);
  desktop_.boxes[Box::编辑框3] = kExample;
  desktop_.dialogAnswers = {{Path("list.txt")}, {Path("list.txt")}};
  ExportTranslationList(desktop_, listEncoding_);
  EXPECT_EQ(Read("list.txt"), kExample);
  desktop_.boxes[Box::编辑框3] = "changed";
  ImportTranslationList(desktop_, listEncoding_);
  EXPECT_EQ(desktop_.boxes[Box::编辑框3], kExample);
  EXPECT_EQ(desktop_.dialogs, (std::vector{DialogKind::Save, DialogKind::Open}));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(WindowCommands, ACancelledDialogDoesNothing) {
  desktop_.boxes[Box::编辑框3] = kExample;
  desktop_.dialogFileName = File("kept", "earlier");
  desktop_.dialogAnswers = {{}, {}};
  ImportTranslationList(desktop_, listEncoding_);
  ExportTranslationList(desktop_, listEncoding_);
  EXPECT_EQ(desktop_.boxes[Box::编辑框3], kExample);
  EXPECT_EQ(Read("kept"), "earlier");
  EXPECT_TRUE(desktop_.messages.empty());
}

// The user is told which file and why, and the boxes and files keep what they held.
TEST_F(WindowCommands, FileFailuresAreReportedWithTheirCausesAndLoseNothing) {
  desktop_.boxes[Box::编辑框1] = "kept source";
  desktop_.boxes[Box::编辑框3] = kExample;
  const Text broken = File("broken.txt", Bytes("\xFF\xFE\x3D\xD8", 4));  // half a surrogate pair
  const Text locked = File("locked.txt", "earlier");
  fs::permissions(folder_ / "locked.txt", fs::perms(0444));

  desktop_.dialogAnswers = {{Path("missing")}, {broken}, {locked}};
  ImportTranslationList(desktop_, listEncoding_);
  ImportTranslationList(desktop_, listEncoding_);
  ExportTranslationList(desktop_, listEncoding_);
  LoadSourceFile(desktop_, Path("missing.cs"));
  LoadSourceFile(desktop_, broken);

  EXPECT_EQ(desktop_.boxes[Box::编辑框3], kExample);
  EXPECT_EQ(desktop_.boxes[Box::编辑框1], "kept source");
  EXPECT_EQ(listEncoding_, std::nullopt);
  EXPECT_EQ(Read("locked.txt"), "earlier");
  EXPECT_EQ(
      desktop_.messages,
      (std::vector<Message>{Stop("无法读取文件：", Path("missing"), "No such file or directory"),
                            Stop("文件不是完整的 UTF-16 文本，未导入：", broken),
                            Stop("无法写入文件：", locked, "Permission denied"),
                            Stop("无法读取文件：", Path("missing.cs"), "No such file or directory"),
                            Stop("文件不是完整的 UTF-16 文本，未导入：", broken)}));
}

// A list goes back in the encoding it came in; before any import that tells, in the system's.
TEST_F(WindowCommands, TheExportKeepsTheEncodingOfTheListImportedLast) {
  const Text list = Utf8ToAnsi("\"Yes\"---\"是\"");
  const Bytes utf8 = "\"Yes\"---\"\xE6\x98\xAF\"";
  const Bytes utf16 = Bytes("\xFF\xFE\"\0Y\0e\0s\0\"\0-\0-\0-\0\"\0\x2F\x66\"\0", 24);
  struct Step {
    const char* label;
    std::optional<Bytes> imported;  // nothing: export only
    Bytes exported;
  };
  const Step steps[] = {
      {"before any import: the system's encoding", std::nullopt, utf8},
      {"a UTF-16 list", utf16, utf16},
      {"an ASCII list tells nothing and keeps the choice", "\"a\"---\"b\"",
       Bytes("\xFF\xFE\"\0a\0\"\0-\0-\0-\0\"\0b\0\"\0", 20)},
      {"a code-page list", list, list},
      {"a UTF-8 list with its mark", "\xEF\xBB\xBF" + utf8, "\xEF\xBB\xBF" + utf8},
      {"a UTF-8 list", utf8, utf8},
  };
  desktop_.systemEncoding = FileEncoding::kUtf8;
  desktop_.boxes[Box::编辑框3] = list;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    if (step.imported) {
      desktop_.dialogAnswers = {{File("in", *step.imported)}};
      ImportTranslationList(desktop_, listEncoding_);
    }
    desktop_.dialogAnswers = {{Path("out")}};
    ExportTranslationList(desktop_, listEncoding_);
    EXPECT_EQ(Read("out"), step.exported);
  }
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(WindowCommands, ADroppedSourceArrivesAsItsPasteWould) {
  LoadSourceFile(desktop_, File("mod.cs", "Say(\"\xE4\xBD\xA0\");\n}\r\nEnd\rX"));
  EXPECT_EQ(desktop_.boxes[Box::编辑框1], Utf8ToAnsi("Say(\"你\");\r\n}\r\nEnd\rX"));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(WindowCommands, LocalisationWritesTheResultFileAndOpensIt) {
  const Text source = "Say(\"this 's an example\");\r\nSay(\"Every row is in this format\");";
  desktop_.boxes[Box::编辑框1] = source;
  desktop_.boxes[Box::编辑框3] = kExample;
  LocaliseStringsCommand(desktop_);

  EXPECT_EQ(ReadWholeFile(ResultFile()),
            Utf8ToAnsi("Say(\"这是一个例子\");\r\nSay(\"每一行都是这种格式\");"));
  EXPECT_EQ(desktop_.shellRequests,
            (std::vector<FakeDesktop::ShellRequest>{
                {kShellOpen, ResultFile(), std::nullopt, std::nullopt, 2}}));
  EXPECT_TRUE(desktop_.messages.empty());
  EXPECT_EQ(desktop_.boxes[Box::编辑框1], source) << "the boxes keep what they held";
  EXPECT_EQ(desktop_.boxes[Box::编辑框3], kExample);

  desktop_.boxes[Box::编辑框1] = "";
  LocaliseStringsCommand(desktop_);
  EXPECT_EQ(ReadWholeFile(ResultFile()), "") << "an empty source gives an empty file, still opened";
  EXPECT_EQ(desktop_.shellRequests.size(), 2u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1)
      << "a second run rewrites the same file";
}

TEST_F(WindowCommands, ARejectedListWritesNothing) {
  desktop_.boxes[Box::编辑框1] = "\"a\"";
  desktop_.boxes[Box::编辑框3] = "\"a\"---\"b\"\r\nno separator";
  File("替代翻译完成.txt", "earlier");
  LocaliseStringsCommand(desktop_);
  EXPECT_EQ(ReadWholeFile(ResultFile()), "earlier");
  EXPECT_TRUE(desktop_.shellRequests.empty());
  EXPECT_EQ(desktop_.messages,
            (std::vector<Message>{{Utf8ToAnsi("翻译匹配文本错误，检查标点符号，空格等"), kStyleOk,
                                   Text(kDefaultCaption)}}));
}

TEST_F(WindowCommands, AResultThatCannotBeOpenedSaysWhereItIs) {
  desktop_.shellFails = true;
  desktop_.boxes[Box::编辑框1] = "\"a\"";
  desktop_.boxes[Box::编辑框3] = "\"a\"---\"b\"";
  LocaliseStringsCommand(desktop_);
  EXPECT_EQ(ReadWholeFile(ResultFile()), "\"b\"");
  EXPECT_EQ(
      desktop_.messages,
      (std::vector<Message>{{ConcatText({Utf8ToAnsi("已写入结果文件，但无法打开："), ResultFile()}),
                             kStyleOk, Text(kDefaultCaption)}}));
}

TEST_F(WindowCommands, AnUnwritableResultIsReportedAndNotOpened) {
  desktop_.boxes[Box::编辑框1] = "\"a\"";
  desktop_.boxes[Box::编辑框3] = "\"a\"---\"b\"";
  File("替代翻译完成.txt", "earlier");
  fs::permissions(folder_ / "替代翻译完成.txt", fs::perms(0444));
  LocaliseStringsCommand(desktop_);
  EXPECT_EQ(ReadWholeFile(ResultFile()), "earlier");
  EXPECT_TRUE(desktop_.shellRequests.empty());
  EXPECT_EQ(desktop_.messages,
            std::vector<Message>{Stop("无法写入结果文件：", ResultFile(), "Permission denied")});
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Zantrel(std::initializer_list<std::string_view> arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string_view> list(arguments);
  const int status = RunCommandLine(list, out, err);
  return {status, out.str(), err.str()};
}

// The command line and the window's commands, run on the same sources and lists, give the same
// bytes: the extracted list as the box shows it, and the result file.
TEST_F(WindowCommands, AndTheCommandLineGiveTheSameBytes) {
  struct Source {
    const char* label;
    std::optional<Bytes> file;  // nothing: the real mod is missing
  };
  const Source sources[] = {
      {"stardew-mods", testing::ReadCorpusFile("stardew-mods.cs")},
      {"taiwu-mods", testing::ReadCorpusFile("taiwu-mods.cs")},
      {"generated 1 MB", AnsiToUtf8(testing::GenerateModSource(1 << 20, 7))},
      {"generated with lone line breaks",
       AnsiToUtf8(testing::GenerateModSource(100 << 10, 8)) + "x = \"a\";\rb\ny = \"c\";\n"},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.label);
    if (!source.file)
      continue;
    // A translator's list from the source's strings, in UTF-8, as a Linux editor saves it.
    const Text pasted = WithPastedLineBreaks(Utf8ToAnsi(*source.file));
    Text list;
    for (const TranslationRow& row : testing::BuildTranslationTable(pasted, 0, 11))
      list += row.find + "---" + row.replacement + "\n";

    desktop_.boxes[Box::编辑框1] = pasted;
    desktop_.boxes[Box::编辑框3] = list;
    ExtractStringsCommand(desktop_);
    LocaliseStringsCommand(desktop_);
    ASSERT_TRUE(desktop_.messages.empty());
    const std::optional<Bytes> result = ReadWholeFile(ResultFile());

    const std::string sourceFile = FileSystemPath(File("source.cs", *source.file));
    const std::string listFile = FileSystemPath(File("list.txt", AnsiToUtf8(list)));
    const Outcome extract =
        Zantrel({"extract", sourceFile, "-o", folder_ / "extracted.txt", "--encoding", "gb18030"});
    EXPECT_EQ(extract.status, kExitDone) << extract.err;
    EXPECT_TRUE(Read("extracted.txt") == desktop_.boxes[Box::编辑框2]);

    const Outcome apply = Zantrel({"apply", sourceFile, listFile, "--encoding=gb18030"});
    EXPECT_EQ(apply.status, kExitDone) << apply.err;
    EXPECT_TRUE(apply.out == result);
    const Outcome utf8 = Zantrel(
        {"apply", sourceFile, listFile, "--output", folder_ / "result.cs", "--encoding", "utf-8"});
    EXPECT_EQ(utf8.status, kExitDone) << utf8.err;
    EXPECT_TRUE(Read("result.cs") == AnsiToUtf8(result.value_or("")));
  }
}

}  // namespace
}  // namespace zantrel
