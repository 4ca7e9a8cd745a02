/*
 * Drives the commands against FakeDesktop, queuing dialog answers beforehand and then checking the
 * boxes, files, clipboard, dialogs and messages it recorded.
 */
#include "desktop/desktop_commands.h"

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
  CopyAllCommand(desktop, Box::编辑框2);
  EXPECT_EQ(desktop.clipboard, "a\r\nb\r\n");
  // Box 编辑框3 was never set: the fake's map gives an empty Text for it, and the copy replaces the
  // earlier clipboard with that.
  CopyAllCommand(desktop, Box::编辑框3);
  EXPECT_EQ(desktop.clipboard, "") << "an empty box empties the clipboard";
}

TEST(ImportExport, RoundTripOfTheExampleList) {
  // Pins the converted example's length, so a change in Utf8ToAnsi fails here before it shows up
  // as a round-trip mismatch.
  ASSERT_EQ(kExample.size(), 91u);
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框3] = kExample;
  desktop.dialogAnswers = {"/tmp/list.txt", "/tmp/list.txt"};
  // No list has been imported, so the export takes the fake's system encoding, kCodePage, and the
  // test expects the box's bytes back unchanged.
  ExportTranslationList(desktop);
  EXPECT_EQ(desktop.files["/tmp/list.txt"], kExample);
  desktop.boxes[Box::编辑框3] = "changed";
  ImportTranslationList(desktop);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], kExample);
  EXPECT_EQ(desktop.dialogs, (std::vector{DialogKind::Save, DialogKind::Open}));
  EXPECT_TRUE(desktop.messages.empty());
}

TEST(ImportExport, ImportCutsAtTheFirstZeroByteAndEmptiesOnAnEmptyFile) {
  FakeDesktop desktop;
  // The length argument keeps the zero byte, which a plain C string would end at.
  desktop.files["/f"] = Bytes("ab\0cd", 5);
  desktop.files["/empty"] = "";
  desktop.dialogAnswers = {"/f"};
  ImportTranslationList(desktop);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], "ab");
  desktop.dialogAnswers = {"/empty"};
  ImportTranslationList(desktop);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], "");
}

TEST(ImportExport, CancelDoesNothing) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框3] = kExample;
  desktop.files["/kept"] = "earlier";
  // A name already in place means that a command which read the file name despite the cancel would
  // touch "/kept", which the checks below would catch.
  desktop.dialogFileName = "/kept";
  desktop.dialogAnswers = {std::nullopt, std::nullopt};
  ImportTranslationList(desktop);
  ExportTranslationList(desktop);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], kExample);
  EXPECT_EQ(desktop.files["/kept"], "earlier");
  EXPECT_TRUE(desktop.messages.empty());
}

TEST(ImportExport, FailuresAreReportedAndLoseNothing) {
  FakeDesktop desktop;
  desktop.boxes[Box::编辑框3] = kExample;
  desktop.dialogAnswers = {"/missing"};
  ImportTranslationList(desktop);
  EXPECT_EQ(desktop.boxes[Box::编辑框3], kExample);

  desktop.files["/locked"] = "earlier";
  desktop.unwritable.insert("/locked");
  desktop.dialogAnswers = {"/locked"};
  ExportTranslationList(desktop);
  EXPECT_EQ(desktop.files["/locked"], "earlier");

  // Both commands pass no caption, so the fake records kDefaultCaption for each message.
  EXPECT_EQ(desktop.messages,
            (std::vector<FakeDesktop::Message>{
                {Utf8ToAnsi("无法读取文件：/missing"), kStyleStop, Text(kDefaultCaption)},
                {Utf8ToAnsi("无法写入文件：/locked"), kStyleStop, Text(kDefaultCaption)}}));
}

}  // namespace
}  // namespace zantrel
