/*
 * Runs LocaliseSource on a short source and list, then checks the translated text, the per-row
 * matches and the report. WriteResultFile is exercised in a temporary folder, in both encodings
 * and against a read-only earlier result.
 */
#include "workflow/localisation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/atomic_write.h"
#include "files/read_whole_file.h"
#include "files/system.h"
#include "files/testing/system_errors.h"
#include "files/testing/temporary_folder.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

TEST(LocaliseSource, ReadsTheListAndAppliesItsRows) {
  // The second row's find starts with a lowercase letter where the source's string does not, and
  // it still replaces it. The third row's string is not in the source.
  const Result<Localisation> localised =
      LocaliseSource("Say(\"this 's an example\");\r\nSay(\"Every row is in this format\");",
                     Utf8ToAnsi("\"this 's an example\"---\"这是一个例子\"\r\n\"every row is in "
                                "this format\"---\"每一行都是这种格式\"\r\n\"gone\"---\"无\""));
  ASSERT_TRUE(localised);
  EXPECT_EQ(localised->translation.text,
            Utf8ToAnsi("Say(\"这是一个例子\");\r\nSay(\"每一行都是这种格式\");"));
  // One flag per row, in list order: the third row replaced nothing.
  EXPECT_EQ(localised->translation.rowMatched, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(localised->table.size(), 3u);

  // The report is asked against a source holding only the first string. Its unmatched entry names
  // the third row by its list line, counted from 1.
  const LocalisationReport report = ReportOf(*localised, "Say(\"this 's an example\");");
  ASSERT_EQ(report.unmatched.size(), 1u);
  EXPECT_EQ(report.unmatched[0].line, 3u);
}

TEST(LocaliseSource, ARejectedListAppliesNothing) {
  const Result<Localisation> localised = LocaliseSource("\"a\"", "\"a\"---\"b\"\r\nno separator");
  ASSERT_FALSE(localised);
  EXPECT_EQ(localised.failure().problem, Problem::kListRejected);
  EXPECT_EQ(localised.failure().line, 2u);
}

TEST(WriteResultFile, WritesNextToTheProgramInTheGivenEncoding) {
  testing::TemporaryFolder folder;
  // A folder with a non-ASCII name makes the path depend on the code-page conversion.
  const Text programDirectory = folder.AnsiPath("汉化");
  fs::create_directory(folder.path() / u8"汉化");
  EXPECT_EQ(ResultFilePath(programDirectory), ConcatText({programDirectory, Text(1, kPathSeparator),
                                                          Utf8ToAnsi("替代翻译完成.txt")}));
  // A byte that stands for no character reaches the file as itself.
  const Text result = Utf8ToAnsi("Say(\"甲\"); // 注释\r\n") + "\x80";
  // With kCodePage the bytes reach the file unchanged. With kUtf8 the Chinese text is converted,
  // while the stray 0x80 byte passes through as itself.
  for (const auto& [encoding, expected] :
       {std::pair{FileEncoding::kCodePage, result},
        std::pair{FileEncoding::kUtf8, Bytes("Say(\"甲\"); // 注释\r\n\x80")}}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    EXPECT_EQ(WriteResultFile(programDirectory, result, encoding), std::nullopt);
    EXPECT_EQ(ReadWholeFile(ResultFilePath(programDirectory)), expected);
  }
  // An empty result still replaces the earlier file, leaving it empty.
  EXPECT_EQ(WriteResultFile(programDirectory, "", FileEncoding::kUtf8), std::nullopt);
  EXPECT_EQ(ReadWholeFile(ResultFilePath(programDirectory)), "") << "an empty result is written";
}

TEST(WriteResultFile, AResultThatCannotBeWrittenKeepsTheEarlierOne) {
  testing::TemporaryFolder folder;
  const Text programDirectory = folder.AnsiPath();
  const Text path = ResultFilePath(programDirectory);
  ASSERT_TRUE(WriteWholeFile(path, "earlier"));
  // The earlier result is made read-only so that the new write must fail.
  fs::permissions(folder.path() / u8"替代翻译完成.txt", fs::perms(0444));
  // The failure carries the result path, offset 0 and the system's read-only error.
  EXPECT_EQ(
      WriteResultFile(programDirectory, "new", FileEncoding::kUtf8),
      (Failure{Problem::kResultUnwritable, path, 0, SystemError{testing::kSystemErrors.readOnly}}));
  EXPECT_EQ(ReadWholeFile(path), "earlier");
}

}  // namespace
}  // namespace zantrel
