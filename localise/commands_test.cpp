/*
 * Drives the commands through a FakeDesktop, whose boxes, files, clipboard, queued dialog answers
 * (nothing meaning cancel), recorded dialogs and recorded messages stand in for the user. Each
 * test checks the effect on boxes and files and also the exact messages shown. The failure and
 * cancel tests also check that a box or file keeps its earlier contents. The encoding test chains
 * imports and exports on one desktop, because the encoding is state passed from one command to the
 * next.
 */
#include "localise/commands.h"

#include <gtest/gtest.h>

#include "desktop/fake_desktop.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// The translation box's example list, 91 bytes.
const Text kExample = Utf8ToAnsi(
    "\"this 's an example\"---\"这是一个例子\"\r\n\"every row is in this "
    "format\"---\"每一行都是这种格式\"");

TEST(CopyAll, PutsTheWholeBoxOnTheClipboard) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框2] = "a\r\nb\r\n";
  desktop.clipboard = "old";
  // Whatever the clipboard held before is replaced, not appended to.
  CopyAllCommand(desktop, Box::编辑框2);
  EXPECT_EQ(desktop.clipboard, "a\r\nb\r\n");
  CopyAllCommand(desktop, Box::编辑框3);
  // The list box was never set, so it is empty, and copying it replaces "old" with nothing.
  EXPECT_EQ(desktop.clipboard, "") << "an empty box empties the clipboard";
}

TEST(ImportExport, RoundTripOfTheExampleList) {
  // Checks the example's bytes first, so that a failed round trip points at the commands and not
  // at the conversion.
  ASSERT_EQ(kExample.size(), 91u);
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框3] = kExample;
  // One answer for the save dialog and one for the open dialog; both use the same path, so the
  // import reads back exactly what the export wrote.
  desktop.dialogAnswers = {"/tmp/list.txt", "/tmp/list.txt"};
  std::optional<FileEncoding> listEncoding;
  // listEncoding is still unset, so this export uses the fake desktop's system encoding.
  ExportTranslationList(desktop, listEncoding);
  EXPECT_EQ(desktop.files["/tmp/list.txt"], kExample);
  desktop.boxes[Box::编辑框3] = "changed";
  ImportTranslationList(desktop, listEncoding);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], kExample);
  EXPECT_EQ(desktop.dialogs, (std::vector{DialogKind::Save, DialogKind::Open}));
  EXPECT_TRUE(desktop.messages.empty());
}

TEST(ImportExport, ImportCutsAtTheFirstZeroByteAndEmptiesOnAnEmptyFile) {
  FakeDesktop desktop;
  // The explicit length 5 keeps the zero byte in the file; the import keeps only "ab".
  desktop.files["/f"] = Bytes("ab\0cd", 5);
  desktop.files["/empty"] = "";
  std::optional<FileEncoding> listEncoding;
  desktop.dialogAnswers = {"/f"};
  ImportTranslationList(desktop, listEncoding);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], "ab");
  desktop.dialogAnswers = {"/empty"};
  ImportTranslationList(desktop, listEncoding);
  // An empty file still decodes and replaces the box with nothing.
  EXPECT_EQ(desktop.boxes[Box::编辑框3], "");
}

TEST(ImportExport, CancelDoesNothing) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框3] = kExample;
  desktop.files["/kept"] = "earlier";
  desktop.dialogFileName = "/kept";
  // dialogFileName already names an existing file, so a command that went on after a cancel would
  // read or overwrite /kept and the checks below would catch it.
  desktop.dialogAnswers = {std::nullopt, std::nullopt};
  std::optional<FileEncoding> listEncoding;
  ImportTranslationList(desktop, listEncoding);
  ExportTranslationList(desktop, listEncoding);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], kExample);
  EXPECT_EQ(desktop.files["/kept"], "earlier");
  EXPECT_TRUE(desktop.messages.empty());
}

TEST(ImportExport, FailuresAreReportedAndLoseNothing) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框3] = kExample;
  std::optional<FileEncoding> listEncoding;
  desktop.dialogAnswers = {"/missing"};
  ImportTranslationList(desktop, listEncoding);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], kExample);

  desktop.files["/broken"] = Bytes("\xFF\xFE\x3D\xD8", 4);  // UTF-16 with half a pair
  desktop.dialogAnswers = {"/broken"};
  ImportTranslationList(desktop, listEncoding);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], kExample);
  // A file that fails to decode leaves the remembered encoding unset as well.
  EXPECT_EQ(listEncoding, std::nullopt);

  desktop.files["/locked"] = "earlier";
  desktop.unwritable.insert("/locked");
  desktop.dialogAnswers = {"/locked"};
  ExportTranslationList(desktop, listEncoding);
  EXPECT_EQ(desktop.files["/locked"], "earlier");

  // Messages come in call order, and each uses the default caption because the commands pass no
  // caption.
  EXPECT_EQ(desktop.messages,
            (std::vector<FakeDesktop::Message>{
                {Utf8ToAnsi("无法读取文件：/missing"), kStyleStop, Text(kDefaultCaption)},
                {Utf8ToAnsi("文件不是完整的 UTF-16 文本，未导入：/broken"), kStyleStop,
                 Text(kDefaultCaption)},
                {Utf8ToAnsi("无法写入文件：/locked"), kStyleStop, Text(kDefaultCaption)}}));
}

// A list goes back in the encoding it came in; before any import that tells, in the system's.
TEST(ImportExport, TheExportKeepsTheEncodingOfTheListImportedLast) {
  const Text list = Utf8ToAnsi("\"Yes\"---\"是\"");
  const Bytes utf8 = "\"Yes\"---\"\xE6\x98\xAF\"";
  // 24 bytes: the 2-byte mark plus 11 characters at 2 bytes each.
  const Bytes utf16 = Bytes("\xFF\xFE\"\0Y\0e\0s\0\"\0-\0-\0-\0\"\0\x2F\x66\"\0", 24);
  struct Step {
    const char* label;
    std::optional<Bytes> imported;  // nothing: export only
    Bytes exported;
  };
  // The steps run in order on one desktop, and each import replaces the box with the imported
  // text. After the UTF-16 step the ASCII list tells nothing, so its export is UTF-16 too: 2 + 9 ×
  // 2 = 20 bytes.
  const Step steps[] = {
      {"before any import: the system's encoding", std::nullopt, utf8},
      {"a UTF-16 list", utf16, utf16},
      {"an ASCII list tells nothing and keeps the choice", "\"a\"---\"b\"",
       Bytes("\xFF\xFE\"\0a\0\"\0-\0-\0-\0\"\0b\0\"\0", 20)},
      {"a code-page list", list, list},
      {"a UTF-8 list with its mark", "\xEF\xBB\xBF" + utf8, "\xEF\xBB\xBF" + utf8},
      {"a UTF-8 list", utf8, utf8},
  };
  FakeDesktop desktop;
  // With UTF-8 as the system encoding, the first export converts the box's code-page bytes and
  // does not copy them.
  desktop.systemEncoding = FileEncoding::kUtf8;
  desktop.boxes[Box::编辑框3] = list;
  std::optional<FileEncoding> listEncoding;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    if (step.imported) {
      desktop.files["/in"] = *step.imported;
      desktop.dialogAnswers = {"/in"};
      ImportTranslationList(desktop, listEncoding);
    }
    desktop.dialogAnswers = {"/out"};
    ExportTranslationList(desktop, listEncoding);
    EXPECT_EQ(desktop.files["/out"], step.exported);
  }
  EXPECT_TRUE(desktop.messages.empty());
}

// A source file dropped on the source box arrives as a paste of its text would.
TEST(LoadSourceFile, ReadsLikeAnImportAndBreaksLinesLikeAPaste) {
  struct Case {
    const char* label;
    Bytes file;
    Text shown;
  };
  // In the GBK case the code-page bytes pass through unchanged and only the LF gains a CR; the
  // UTF-16 case is 6 bytes: the mark, then 'a' and LF at two bytes each.
  const Case cases[] = {
      {"UTF-8 with LF", "Say(\"\xE4\xBD\xA0\");\n}\n", Utf8ToAnsi("Say(\"你\");\r\n}\r\n")},
      {"CR LF and a lone CR stay", "a\r\nb\rc", "a\r\nb\rc"},
      {"GBK", "\"\xC4\xE3\"\n", "\"\xC4\xE3\"\r\n"},
      {"UTF-16 with its mark",
       Bytes("\xFF\xFE"
             "a\0\n\0",
             6),
       "a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh desktop for each case, so messages from one case can't satisfy another.
    FakeDesktop desktop;
    desktop.files["/mod.cs"] = c.file;
    LoadSourceFile(desktop, "/mod.cs");
    EXPECT_EQ(desktop.boxes[Box::编辑框1], c.shown);
    EXPECT_TRUE(desktop.messages.empty());
  }
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框1] = "kept";
  // The mark plus a single byte leaves an odd count, which cannot be whole UTF-16.
  desktop.files["/broken.cs"] = Bytes(
      "\xFF\xFE"
      "a",
      3);
  // A missing file and a broken one each give one message, and neither changes the box.
  LoadSourceFile(desktop, "/missing.cs");
  LoadSourceFile(desktop, "/broken.cs");
  EXPECT_EQ(desktop.boxes[Box::编辑框1], "kept");
  EXPECT_EQ(desktop.messages,
            (std::vector<FakeDesktop::Message>{
                {Utf8ToAnsi("无法读取文件：/missing.cs"), kStyleStop, Text(kDefaultCaption)},
                {Utf8ToAnsi("文件不是完整的 UTF-16 文本，未导入：/broken.cs"), kStyleStop,
                 Text(kDefaultCaption)}}));
}

}  // namespace
}  // namespace zantrel
