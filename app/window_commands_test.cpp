#include "app/window_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "cli/testing/run_command_line.h"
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

bool OnlyWarnings(const std::vector<Message>& messages) {
  return std::all_of(messages.begin(), messages.end(),
                     [](const Message& message) { return message.style == kStyleWarning; });
}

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

TEST_F(WindowCommands, KeepingTheVisibleStringsTakesOutOnlyCodeLines) {
  const Message none{Utf8ToAnsi("已去掉 0 行代码字符串，可用 Ctrl+Z 撤销。"), 0,
                     Text(kDefaultCaption)};
  // Nothing to take out: no edit for undo to take back.
  desktop_.boxes[Box::编辑框1] = "Say(\"Hi\"); var k = dict[\"hp\"];";
  desktop_.boxes[Box::编辑框2] = "Hi\r\n";
  KeepVisibleStringsCommand(desktop_);
  EXPECT_EQ(desktop_.boxes[Box::编辑框2], "Hi\r\n");
  EXPECT_TRUE(desktop_.undoable[Box::编辑框2].empty());
  EXPECT_EQ(desktop_.messages, std::vector<Message>{none});

  // A code line last, without its line break, and a code line twice.
  desktop_.messages.clear();
  desktop_.boxes[Box::编辑框2] = "hp\nHi\r\nhp";
  KeepVisibleStringsCommand(desktop_);
  EXPECT_EQ(desktop_.boxes[Box::编辑框2], "Hi\r\n");
  EXPECT_EQ(desktop_.undoable[Box::编辑框2], std::vector<Text>{"hp\nHi\r\nhp"});
  EXPECT_EQ(desktop_.messages.back().text, Utf8ToAnsi("已去掉 2 行代码字符串，可用 Ctrl+Z 撤销。"));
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

// A name ending in .po exports the boxes as to-po writes them; the file, known by what it holds,
// imports as from-po reads it, and one message counts what it left out.
TEST_F(WindowCommands, APoFileExportsAndImportsTheList) {
  desktop_.boxes[Box::编辑框1] = "x = \"this 's an example\";\r\ny = \"new\";\r\n";
  desktop_.boxes[Box::编辑框3] = kExample;
  desktop_.dialogAnswers = {{Path("list.PO")}, {Path("list.PO")}};
  EXPECT_TRUE(ExportTranslationList(desktop_, listEncoding_));
  const std::optional<Bytes> po = Read("list.PO");
  ASSERT_TRUE(po);
  EXPECT_NE(po->find("#: source:1\nmsgid \"this 's an example\""), std::string::npos);
  EXPECT_NE(po->find("#: source:2\nmsgid \"new\"\nmsgstr \"\""), std::string::npos);
  desktop_.boxes[Box::编辑框3] = "changed";
  EXPECT_TRUE(ImportTranslationList(desktop_, listEncoding_));
  EXPECT_EQ(desktop_.boxes[Box::编辑框3], kExample);
  EXPECT_TRUE(desktop_.messages.empty());

  desktop_.dialogAnswers = {{File("from-elsewhere.txt",
                                  "# a comment with --- in it\n"
                                  "msgid \"a\"\nmsgstr \"b\"\n\n"
                                  "#, fuzzy\nmsgid \"c\"\nmsgstr \"d\"\n\n"
                                  "msgid \"e---\"\nmsgstr \"f\"\n")}};
  EXPECT_TRUE(ImportTranslationList(desktop_, listEncoding_));
  EXPECT_EQ(desktop_.boxes[Box::编辑框3], "\"a\"---\"b\"");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_NE(desktop_.messages[0].text.find(Utf8ToAnsi("有 2 个条目没有导入")), std::string::npos);
  EXPECT_NE(desktop_.messages[0].text.find("zantrel from-po"), std::string::npos);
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

// A file that is no text, or a broken download, loads up to its zero character, and the user is
// told how much was left out.
TEST_F(WindowCommands, AFileWithAZeroCharacterLoadsUpToItAndSaysSo) {
  struct Case {
    const char* label;
    Bytes file;
    Text shown;
    const char* message;  // between "文件" and the path
  };
  const Case cases[] = {
      {"UTF-8", Bytes("ab\0cd", 5), "ab", "在第 2 个字节处有空字符，其后的 2 个字节未载入："},
      {"the mark counts",
       Bytes("\xEF\xBB\xBF"
             "ab\0",
             6),
       "ab", "在第 5 个字节处有空字符，其后的 0 个字节未载入："},
      {"a UTF-16 zero unit",
       Bytes("\xFF\xFE"
             "a\0\0\0b\0",
             8),
       "a", "在第 4 个字节处有空字符，其后的 2 个字节未载入："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Text path = File("zero.txt", c.file);
    desktop_.messages.clear();
    desktop_.dialogAnswers = {{path}};
    ImportTranslationList(desktop_, listEncoding_);
    EXPECT_EQ(desktop_.boxes[Box::编辑框3], c.shown);
    LoadSourceFile(desktop_, path);
    EXPECT_EQ(desktop_.boxes[Box::编辑框1], c.shown);
    const Message told = {ConcatText({Utf8ToAnsi("文件"), Utf8ToAnsi(c.message), path}), kStyleStop,
                          Text(kDefaultCaption)};
    EXPECT_EQ(desktop_.messages, (std::vector<Message>{told, told}));
  }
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
            (std::vector<Message>{
                {Utf8ToAnsi("翻译匹配文本错误，检查标点符号，空格等（第 2 行：no separator）"),
                 kStyleOk, Text(kDefaultCaption)}}));
}

// After the result is written and opened, one box lists the rows that would break the code, up
// to ten, and says how many more there are; a list that breaks nothing shows none.
TEST_F(WindowCommands, LocalisationListsTheRowsThatBreakTheCode) {
  desktop_.boxes[Box::编辑框1] = "a(\"Hi\"); b(\"Bye\"); c(\"Gone\");";
  desktop_.boxes[Box::编辑框3] = "\"Hi\"---\"嗨\"\r\n\"Bye\"---\"再见\"";
  LocaliseStringsCommand(desktop_);
  EXPECT_TRUE(desktop_.messages.empty()) << "a clean list, and an unmatched row is no warning";

  Text source;
  Text list = "\"Gone\"---\"无\"\r\n";
  for (int k = 1; k <= 12; ++k) {
    const std::string string = "s" + std::to_string(k);
    source += "f(\"" + string + "\");\r\n";
    list += "\"" + string + "\"---\"" + string + "\\\"\r\n";  // ends in a backslash
  }
  desktop_.boxes[Box::编辑框1] = source;
  desktop_.boxes[Box::编辑框3] = list;
  LocaliseStringsCommand(desktop_);
  ASSERT_EQ(desktop_.messages.size(), 1u);
  const Message& warnings = desktop_.messages.front();
  EXPECT_EQ(warnings.style, kStyleWarning);
  EXPECT_EQ(warnings.caption, Text(kDefaultCaption));
  const TextList lines = SplitText(warnings.text, "\r\n");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_TRUE(lines.front().starts_with(Utf8ToAnsi("第 2 行："))) << AnsiToUtf8(lines.front());
  EXPECT_TRUE(lines[9].starts_with(Utf8ToAnsi("第 11 行："))) << AnsiToUtf8(lines[9]);
  EXPECT_EQ(lines.back(), Utf8ToAnsi("另有 2 条警告未列出。"));
  EXPECT_EQ(desktop_.shellRequests.size(), 2u) << "written and opened first";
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

using Outcome = testing::CommandLineRun;
using testing::Zantrel;

// The source's line breaks, in order, put in place of the result's: where the window pastes every
// LF as CR LF, the command line keeps the source's own.
Text WithBreaksOf(std::string_view result, std::string_view source) {
  std::vector<std::string_view> breaks;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n')
      breaks.push_back(source.substr(i++, 2));
    else if (source[i] == '\r' || source[i] == '\n')
      breaks.push_back(source.substr(i, 1));
  }
  Text text;
  std::size_t next = 0;
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (result[i] != '\r' && result[i] != '\n') {
      text += result[i];
      continue;
    }
    if (result[i] == '\r' && i + 1 < result.size() && result[i + 1] == '\n')
      ++i;
    text += next < breaks.size() ? breaks[next++] : "?";
  }
  EXPECT_EQ(next, breaks.size()) << "the result has the source's line breaks";
  return text;
}

Text AllBreaksAs(std::string_view text, std::string_view lineBreak) {
  Text converted;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    if (text[i] == '\r' || text[i] == '\n')
      converted += lineBreak;
    else
      converted += text[i];
  }
  return converted;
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
    // Generated lists hold careless rows, of which the window warns: no other message.
    ASSERT_TRUE(OnlyWarnings(desktop_.messages));
    const std::optional<Bytes> result = ReadWholeFile(ResultFile());

    const std::string sourceFile = FileSystemPath(File("source.cs", *source.file));
    const std::string listFile = FileSystemPath(File("list.txt", AnsiToUtf8(list)));
    const Outcome extract =
        Zantrel({"extract", sourceFile, "-o", folder_ / "extracted.txt", "--encoding", "gb18030"});
    EXPECT_EQ(extract.status, kExitDone) << extract.err;
    EXPECT_TRUE(Read("extracted.txt") == desktop_.boxes[Box::编辑框2]);

    // The command line keeps the source's line breaks (see below).
    const Text applied = WithBreaksOf(result.value_or(""), Utf8ToAnsi(*source.file));
    const Outcome apply = Zantrel({"apply", sourceFile, listFile, "--encoding=gb18030"});
    EXPECT_EQ(apply.status, kExitDone) << apply.err;
    EXPECT_TRUE(apply.out == applied);
    const Outcome utf8 = Zantrel(
        {"apply", sourceFile, listFile, "--output", folder_ / "result.cs", "--encoding", "utf-8"});
    EXPECT_EQ(utf8.status, kExitDone) << utf8.err;
    EXPECT_TRUE(Read("result.cs") == AnsiToUtf8(applied));
  }
}

// A translator commits the localised source back to the mod's repository: its diff must show the
// translated lines alone. So the command line writes the result in the source file's own form,
// which is the window's result with the source's line breaks and encoding.
TEST_F(WindowCommands, AndTheCommandLineKeepsTheSourcesForm) {
  const std::optional<Bytes> mod = testing::ReadCorpusFile("taiwu-mods.cs");
  // CR LF and lone CRs, as the real mod has them, and LF too.
  const Text mixed =
      Utf8ToAnsi(mod.value_or(AnsiToUtf8(testing::GenerateModSource(200 << 10, 9)))) +
      Utf8ToAnsi("\nx = \"Mixed\";\ny = \"中\";\r\n");
  struct Form {
    const char* label;
    Text source;  // in the code page
    FileEncoding encoding;
  };
  const Form forms[] = {
      {"UTF-8, line breaks mixed", mixed, FileEncoding::kUtf8},
      {"LF", AllBreaksAs(mixed, "\n"), FileEncoding::kUtf8},
      {"CR LF", AllBreaksAs(mixed, "\r\n"), FileEncoding::kUtf8},
      {"CR", AllBreaksAs(mixed, "\r"), FileEncoding::kUtf8},
      {"UTF-8 with its mark", mixed, FileEncoding::kUtf8WithMark},
      {"UTF-16 LE", AllBreaksAs(mixed, "\r\n"), FileEncoding::kUtf16Le},
      {"UTF-16 BE, LF", AllBreaksAs(mixed, "\n"), FileEncoding::kUtf16Be},
      {"the code page", mixed, FileEncoding::kCodePage},
  };
  desktop_.systemEncoding = FileEncoding::kCodePage;  // the window's result as its own bytes
  for (const Form& form : forms) {
    SCOPED_TRACE(form.label);
    const Text pasted = WithPastedLineBreaks(form.source);
    Text list;
    for (const TranslationRow& row : testing::BuildTranslationTable(pasted, 0, 12)) {
      // Where CR alone breaks lines, a quoted string may hold one, which no list line can.
      if ((row.find + row.replacement).find_first_of("\r\n") == Text::npos)
        list += row.find + "---" + row.replacement + "\n";
    }
    desktop_.boxes[Box::编辑框1] = pasted;
    desktop_.boxes[Box::编辑框3] = list;
    LocaliseStringsCommand(desktop_);
    // Generated lists hold careless rows, of which the window warns: no other message.
    ASSERT_TRUE(OnlyWarnings(desktop_.messages));
    const Text window = ReadWholeFile(ResultFile()).value_or("");

    const Outcome apply = Zantrel(
        {"apply", FileSystemPath(File("source.cs", EncodeTextFile(form.source, form.encoding))),
         FileSystemPath(File("list.txt", AnsiToUtf8(list)))});
    EXPECT_EQ(apply.status, kExitDone) << apply.err;
    EXPECT_TRUE(apply.out == EncodeTextFile(WithBreaksOf(window, form.source), form.encoding));
  }
}

TEST_F(WindowCommands, ClosingAsksOnlyOverAListThatWasNeitherImportedNorExported) {
  const Message question{Utf8ToAnsi("翻译文本尚未导出，确定要关闭吗？"),
                         kStyleYesNo | kStyleSecondButtonDefault, Text(kDefaultCaption)};
  desktop_.boxes[Box::编辑框3] = "\"a\"---\"甲\"";
  const ListMark saved = MarkList(desktop_);
  EXPECT_TRUE(MayCloseWindow(desktop_, saved));
  EXPECT_TRUE(desktop_.messages.empty());

  const struct {
    const char* label;
    std::string_view list;
    Answer answer;
    bool closes;
  } cases[] = {
      {"typed on: Yes closes", "\"a\"---\"甲\"\r\n\"b\"---\"乙\"", Answer::Yes, true},
      {"typed on: No stays", "\"a\"---\"甲\"\r\n\"b\"---\"乙\"", Answer::No, false},
      {"same length, one byte changed", "\"a\"---\"乙\"", Answer::No, false},
      {"emptied", "", Answer::No, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    desktop_.messages.clear();
    desktop_.boxes[Box::编辑框3] = Utf8ToAnsi(c.list);
    desktop_.answers = {c.answer};
    EXPECT_EQ(MayCloseWindow(desktop_, saved), c.closes);
    EXPECT_EQ(desktop_.messages, std::vector<Message>{question});
  }
}

}  // namespace
}  // namespace zantrel
