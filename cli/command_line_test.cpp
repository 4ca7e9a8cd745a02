/*
 * Drives RunCommandLine, directly or through the Zantrel helper, on files in a temporary folder,
 * and compares exit statuses, standard output and error byte for byte. Cases cover usage errors,
 * unreadable and unwritable files, encodings, check's findings, update reports, visible-only
 * filtering, the PO output and each command's help. Findings and OptionsShown reduce output to
 * comparable lists. One test runs node to parse the localised JavaScript, and skips when node is
 * absent.
 */
#include "cli/command_line.h"
#include "cli/testing/run_command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "files/atomic_write.h"
#include "files/path_bytes.h"
#include "files/read_whole_file.h"
#include "files/testing/temporary_folder.h"
#include "localise/testing/workloads.h"
#include "localise/translation_engine.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

using Outcome = testing::CommandLineRun;
using testing::Zantrel;

// Search resumes one byte past each hit, so overlapping hits count: "aaa" holds "aa" twice.
std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

class CommandLine : public ::testing::Test {
 protected:
  // A file in the test's folder holding `bytes`; its path as the user types it.
  std::string File(std::string_view name, std::string_view bytes) const {
    // The path goes through std::filesystem, so it has the platform's separators, as a user would
    // type it.
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(WriteWholeFile(PathFromFileSystem(path), bytes));
    return path;
  }
  std::string Path(std::string_view name) const { return (dir_ / name).string(); }
  std::optional<Bytes> Read(std::string_view path) const {
    return ReadWholeFile(PathFromFileSystem(path));
  }

  testing::TemporaryFolder folder_;
  // dir_ is declared after folder_, so it binds to the folder's path only once folder_ is
  // constructed; swapping the two declarations would leave it dangling.
  const fs::path& dir_ = folder_.path();
};

// Each case's status, its standard output and its error message; afterwards, that no failed run
// left a file behind or changed one.
TEST_F(CommandLine, StatusesAndMessages) {
  const std::string source = File("source.cs", "Say(\"Hi\");\r\n");
  const std::string noQuotes = File("plain.cs", "int x = 1;\r\n");
  const std::string list = File("list.txt", "\"Hi\"---\"\xE4\xBD\xA0\xE5\xA5\xBD\"");
  const std::string rejected = File("rejected.txt", "Hi---Ho");
  // A byte-order mark followed by a single byte, so the text ends halfway through a UTF-16 unit.
  const std::string brokenUtf16 = File("broken.txt", std::string("\xFF\xFE"
                                                                 "a",
                                                                 3));
  // The length is explicit because the literal holds a zero byte, where construction from a C
  // string would stop. The prefix is 12 bytes long, so the zero sits at offset 12, the number the
  // error gives.
  const std::string zeroSource = File("zero.cs", std::string("Say(\"Hi\");\r\n\0tail", 17));
  // The zero byte follows the 4 bytes of "\"Hi\"", so the error names byte 4; 4 + 1 + 3 + 3 makes
  // 11.
  const std::string zeroList = File("zero.txt", std::string("\"Hi\"\0---\"x\"", 11));
  // Every other byte is zero here, as UTF-16 LE after its mark; the zero-byte refusal must not
  // take these for stray zeros.
  const std::string utf16List =
      File("utf16.txt", std::string("\xFF\xFE\"\0H\0i\0\"\0-\0-\0-\0\"\0\x60\x4F\x7D\x59\"\0", 24));
  File("read-only.cs", "earlier");
  // Mode 0444 leaves the file unwritable, so an output aimed at it must fail and keep "earlier".
  fs::permissions(Path("read-only.cs"), fs::perms(0444));
  fs::create_directory(dir_ / "folder");
  const std::string missing = Path("missing.cs");
  // The expected cause is strerror(ENOENT) wrapped in the two byte sequences around it, then a
  // line break, as appended after a file name.
  const std::string why = std::string("\xEF\xBC\x88") + std::strerror(ENOENT) + "\xEF\xBC\x89\n";
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    int status;
    std::string err;  // exactly, or empty for any text naming the trouble
    std::string out;
  };
  const Case cases[] = {
      {"extract", {"extract", source}, kExitDone, "", "Hi"},
      {"apply", {"apply", source, list}, kExitDone, "", "Say(\"\xE4\xBD\xA0\xE5\xA5\xBD\");\r\n"},
      {"nothing quoted",
       {"extract", noQuotes},
       kExitMessage,
       "匹配失败，请检检查正则语句是否有误，数量：0\n",
       ""},
      {"a rejected list, named at its line as compilers name one",
       {"apply", source, rejected, "-o", Path("out.cs")},
       kExitMessage,
       rejected + ":1: 错误: 翻译匹配文本错误，检查标点符号，空格等（第 1 行：Hi---Ho）\n",
       ""},
      {"a source with a zero byte, even written over itself",
       {"apply", zeroSource, list, "-o", zeroSource},
       kExitTrouble,
       "文件在第 12 个字节处有空字符，未处理：" + zeroSource + "\n",
       ""},
      {"a list with a zero byte",
       {"extract", source, "--not-in", zeroList},
       kExitTrouble,
       "文件在第 4 个字节处有空字符，未处理：" + zeroList + "\n",
       ""},
      {"a UTF-16 list's own zero bytes are none",
       {"apply", source, utf16List},
       kExitDone,
       "",
       "Say(\"\xE4\xBD\xA0\xE5\xA5\xBD\");\r\n"},
      {"a missing file",
       {"apply", missing, list},
       kExitTrouble,
       "无法读取文件：" + missing + why,
       ""},
      {"a folder given as a file", {"extract", Path("folder")}, kExitTrouble, "", ""},
      {"broken UTF-16",
       {"apply", source, brokenUtf16},
       kExitTrouble,
       "文件不是完整的 UTF-16 文本：" + brokenUtf16 + "\n",
       ""},
      {"an output in a missing folder",
       {"extract", source, "-o", Path("no/out.txt")},
       kExitTrouble,
       "无法写入文件：" + Path("no/out.txt") + why,
       ""},
      {"a read-only output",
       {"apply", source, list, "-o", Path("read-only.cs")},
       kExitTrouble,
       "",
       ""},
      {"an output that is a folder",
       {"extract", source, "-o", Path("folder")},
       kExitTrouble,
       "",
       ""},
      {"no command", {}, kExitTrouble, "", ""},
      {"an unknown command", {"translate", source}, kExitTrouble, "", ""},
      {"a file too few", {"apply", source}, kExitTrouble, "", ""},
      {"a file too many", {"extract", source, list}, kExitTrouble, "", ""},
      {"an unknown option", {"extract", source, "--fast"}, kExitTrouble, "", ""},
      {"--report belongs to apply", {"extract", source, "--report"}, kExitTrouble, "", ""},
      {"an unknown encoding", {"extract", source, "--encoding", "latin-1"}, kExitTrouble, "", ""},
      {"an option without its file", {"extract", source, "-o"}, kExitTrouble, "", ""},
      {"an encoding without its name",
       {"extract", source, "--encoding"},
       kExitTrouble,
       "选项缺少编码名：--encoding\n用法见 zantrel --help\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> arguments(c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(RunCommandLine(arguments, out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    // Where a case gives no exact text, the error must be empty exactly when the status is
    // kExitDone.
    if (!c.err.empty())
      EXPECT_EQ(err.str(), c.err);
    else
      EXPECT_EQ(err.str().empty(), c.status == kExitDone) << err.str();
  }
  // Nothing half-written, nothing replaced.
  EXPECT_FALSE(fs::exists(dir_ / "out.cs"));
  // The failed write into "no/out.txt" must not create the folder "no".
  EXPECT_FALSE(fs::exists(dir_ / "no"));
  EXPECT_EQ(Read(Path("read-only.cs")), "earlier");
  EXPECT_EQ(Read(zeroSource), std::string("Say(\"Hi\");\r\n\0tail", 17));
  // 10 entries: the nine files written above plus "folder", so no output or temporary file
  // survived any case.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 10);
}

// --encoding chooses the encoding and nothing else: the line breaks stay the source's, and a
// UTF-8 source's mark stays when the result is UTF-8. The GBK family writes the code page's bytes
// as gb18030 does, and warns of a character GBK cannot hold, naming the row that brought it.
TEST_F(CommandLine, TheEncodingIsChosenByNameAndTheRestIsTheSources) {
  // A UTF-8 mark, then one LF line and one CR LF line; the output must keep both breaks as they
  // are.
  const std::string marked = File("marked.cs",
                                  "\xEF\xBB\xBF"
                                  "a(\"Hi\");\nb(\"Yo\");\r\n");
  // Plain ASCII with no mark, ending in a lone CR.
  const std::string ascii = File("ascii.cs", "a(\"Hi\");\nb(\"Yo\");\r");
  // 𠀀 (U+20000) has a four-byte code, which GBK has not.
  const std::string list = File("list.txt", "\"Hi\"---\"你好\"\n\n\"Yo\"---\"𠀀\"\n");
  const std::string utf8 = "a(\"你好\");\nb(\"𠀀\");\r\n";
  // The expected bytes for each of the GB18030 family names.
  const std::string codePage = Utf8ToAnsi(utf8);
  const std::string warning = list + ":3: 警告: “𠀀”在 GBK 中没有，按 GBK 读取的程序无法显示它\n";
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
  };
  // Without --encoding the source's UTF-8 and its mark are kept; "utf8" and "UTF-8" give the same,
  // in either the "=" or the separate-value form.
  const Case cases[] = {
      {"none: the source's own", {"apply", marked, list}, "\xEF\xBB\xBF" + utf8, ""},
      {"utf8 keeps the mark",
       {"apply", marked, list, "--encoding", "utf8"},
       "\xEF\xBB\xBF" + utf8,
       ""},
      {"in capitals", {"apply", marked, list, "--encoding=UTF-8"}, "\xEF\xBB\xBF" + utf8, ""},
      {"gb18030", {"apply", marked, list, "--encoding", "GB18030"}, codePage, ""},
      {"gbk", {"apply", marked, list, "--encoding", "gbk"}, codePage, warning},
      {"gb2312", {"apply", marked, list, "--encoding", "GB2312"}, codePage, warning},
      {"cp936", {"apply", marked, list, "--encoding", "cp936"}, codePage, warning},
      {"an ASCII source: the system's encoding",
       {"apply", ascii, list},
       "a(\"你好\");\nb(\"𠀀\");\r",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> arguments(c.arguments.begin(), c.arguments.end());
    // The status is checked for every case, whichever encoding is chosen, so the GBK warnings
    // alone never change it.
    EXPECT_EQ(RunCommandLine(arguments, out, err), kExitDone) << err.str();
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

// The finding lines of a check's output, each as LIST:LINE: 警告|注意: ... [kind], reduced to
// "LINE 警告 kind" to compare.
std::vector<std::string> Findings(std::string_view output, const std::string& list) {
  // Lines are read up to each '\n'; a trailing piece without one is ignored.
  std::vector<std::string> findings;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find('\n', start)) != std::string_view::npos;
       start = end + 1) {
    const std::string_view line = output.substr(start, end - start);
    // The first line without the list's prefix ends the findings, so counts written after them are
    // not parsed.
    if (!line.starts_with(list + ":"))
      break;  // what follows a check's lines (apply's counts)
    const std::size_t number = list.size() + 1;
    const std::size_t colon = line.find(':', number);
    const std::size_t kind = line.rfind(" [");
    // For "L:3: 警告: text [code]", number starts just after "L:", colon is the ':' after "3", the
    // kind lies between the last " [" and the final character, giving "3 警告 code".
    findings.push_back(std::string(line.substr(number, colon - number)) + " " +
                       std::string(line.substr(colon + 2, line.find(':', colon + 1) - colon - 2)) +
                       " " + std::string(line.substr(kind + 2, line.size() - kind - 3)));
  }
  return findings;
}

// check tells, before the mod is built, which list line breaks what: the rows that break the code
// fail a build (status 3), the rows that may not do what was meant are noted, and a list that is
// fine gets no word.
TEST_F(CommandLine, CheckNamesTheLinesThatBreakTheCode) {
  // "Hi" is a plain string, "Key" indexes a dictionary, and "OFF" is in capitals, to be compared
  // with a list row that differs only in case.
  const std::string source = File("mod.cs", "a(\"Hi\");\nb(dict[\"Key\"]);\nc(\"OFF\");\n");
  const std::string broken = File("broken.txt", "\"Hi\"---\"你\"好\"\n\n\"Key\"---\"键\"\n");
  // "Off" matches "OFF" only if case is ignored, and "Gone" matches nothing; CR LF breaks must not
  // shift the line numbers.
  const std::string noted = File("noted.txt", "\"Off\"---\"关\"\r\n\"Gone\"---\"无\"\r\n");
  const std::string clean = File("clean.txt", "\"Hi\"---\"你好\"\n");
  const std::string rejected = File("rejected.txt", "\"Hi\" -- \"你好\"\n");
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    int status;
    std::string list;
    std::vector<std::string> findings;
  };
  const Case cases[] = {
      {"rows that break the code",
       {"check", source, broken},
       kExitBreaks,
       broken,
       {"1 警告 quote", "3 警告 code"}},
      {"rows that may not do what was meant",
       {"check", source, noted},
       kExitDone,
       noted,
       {"1 注意 case", "2 注意 unmatched"}},
      {"a list that is fine", {"check", source, clean}, kExitDone, clean, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> arguments(c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(RunCommandLine(arguments, out, err), c.status);
    EXPECT_EQ(Findings(out.str(), c.list), c.findings) << out.str();
    EXPECT_EQ(err.str(), "");
  }
  const Outcome refused = Zantrel({"check", source, rejected});
  // A refused list is kExitMessage, not kExitBreaks.
  EXPECT_EQ(refused.status, kExitMessage);
  EXPECT_TRUE(refused.err.starts_with(rejected + ":1: 错误: ")) << refused.err;
  EXPECT_EQ(Zantrel({"check", source, Path("missing.txt")}).status, kExitTrouble);

  // apply --report says the same before its counts, and its status is apply's.
  const Outcome apply = Zantrel({"apply", source, broken, "--report", "-o", Path("out.cs")});
  EXPECT_EQ(apply.status, kExitDone);
  EXPECT_EQ(Findings(apply.err, broken), (std::vector<std::string>{"1 警告 quote", "3 警告 code"}));
  // Both rows matched something, so the count of unmatched rows is 0.
  EXPECT_NE(apply.err.find("\n翻译文本中没有匹配任何内容的行：0\n"), std::string::npos)
      << apply.err;
}

// A JavaScript plugin localised with careless rows no longer parses; without the rows that check
// reports as quote or escape, it does.
TEST_F(CommandLine, WithoutTheRowsCheckWarnsOfJavaScriptStillParses) {
  // "command -v" is the POSIX shell's test for a program on the path.
  if (std::system("command -v node >/dev/null 2>&1") != 0)
    GTEST_SKIP()
        << "NODE.JS IS MISSING (Debian package nodejs): the localised JavaScript is not parsed";
  const std::string source = File("plugin.js",
                                  "const ui = {\n"
                                  "  title: \"Inventory\",\n"
                                  "  hint: \"Press E to open\",\n"
                                  "  path: \"Saves\\\\slot\",\n"
                                  "  quit: \"Quit\",\n"
                                  "};\n"
                                  "console.log(ui.title, ui.hint, ui.path, ui.quit);\n");
  // Rows 2 and 3 are careless ones, each explained at its end; rows 1 and 4 are plain.
  const std::string rows[] = {
      "\"Inventory\"---\"物品栏\"",
      "\"Press E to open\"---\"按 “E” 打开\"",  // full-width quotes fold into ASCII ones
      "\"Saves\\\\slot\"---\"存档\\\"",         // drops the escape, ends in a backslash
      "\"Quit\"---\"退出\"",
  };
  std::string list;
  for (const std::string& row : rows)
    list += row + "\n";
  const std::string listFile = File("list.txt", list);
  const auto parses = [](const std::string& file) {
    // node --check only parses the file; the path is wrapped in single quotes for the shell.
    return std::system(("node --check '" + file + "' >/dev/null 2>&1").c_str()) == 0;
  };
  // The untouched source must parse, or the test would prove nothing.
  ASSERT_TRUE(parses(source));
  ASSERT_EQ(Zantrel({"apply", source, listFile, "-o", Path("careless.js")}).status, kExitDone);
  EXPECT_FALSE(parses(Path("careless.js")));

  const Outcome check = Zantrel({"check", source, listFile});
  EXPECT_EQ(check.status, kExitBreaks);
  std::vector<bool> reported(std::size(rows) + 1, false);
  for (const std::string& finding : Findings(check.out, listFile)) {
    if (finding.ends_with(" quote") || finding.ends_with(" escape"))
      reported[static_cast<std::size_t>(std::stoi(finding))] = true;
  }
  EXPECT_EQ(reported, (std::vector<bool>{false, false, true, true, false})) << check.out;
  std::string kept;
  // Row k is on line k + 1, so the rows kept are those whose line was not reported.
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    if (!reported[k + 1])
      kept += rows[k] + "\n";
  }
  ASSERT_EQ(Zantrel({"apply", source, File("kept.txt", kept), "-o", Path("careful.js")}).status,
            kExitDone);
  EXPECT_TRUE(parses(Path("careful.js"))) << Read(Path("careful.js")).value_or("");
}

// After a mod update: the new source, the old list. The report names the rows that no longer
// match and the strings left to translate, which --not-in lists ready to translate.
TEST_F(CommandLine, ReportsWhatAnUpdateChanged) {
  const std::string source =
      File("new.cs", "a(\"Hello\");\r\nb(\"World\");\r\nc(\"Again\"); d(\"Hello\");\r\n");
  const std::string list =
      File("old.txt", "\"Hello\"---\"\xE4\xBD\xA0\xE5\xA5\xBD\"\n\n\"Gone\"---\"\xE6\xB2\xA1\"\n");
  const Outcome apply = Zantrel({"apply", source, list, "--report", "-o", Path("out.cs")});
  EXPECT_EQ(apply.status, kExitDone);
  // With -o the translated source goes to the file, so standard output stays empty.
  EXPECT_EQ(apply.out, "");
  // The check's lines come first, in the form check prints them.
  EXPECT_EQ(Findings(apply.err, list),
            (std::vector<std::string>{"1 注意 repeat", "3 注意 unmatched"}));
  // Everything from the first count onward is compared whole. Three strings are left: "World",
  // "Again", and the second "Hello", as a translated row covers only the occurrence it replaces.
  EXPECT_EQ(apply.err.substr(apply.err.find("翻译文本中没有")),
            "翻译文本中没有匹配任何内容的行：1\n"
            "  第 3 行：\"Gone\"\n"
            "源码中还没有翻译的字符串：3\n"
            "  \"World\"\n"
            "  \"Again\"\n"
            "  \"Hello\"\n");
  const Outcome left = Zantrel({"extract", source, "--not-in", list});
  EXPECT_EQ(left.status, kExitDone) << left.err;
  // extract joins the strings with CR LF, with no break after the last one.
  EXPECT_EQ(left.out, "World\r\nAgain\r\nHello");
}

// Only what a player may see: the code strings left out of every list of strings to translate,
// the PO's included, and each of them told once, at its first occurrence, with --why.
TEST_F(CommandLine, VisibleLeavesOutTheCodeStrings) {
  const std::string source = File("mod.cs",
                                  "var gold = dict[\"Gold\"];\r\n"
                                  "Say(\"Hello there\");\r\n"
                                  "if (mode == \"Full\") Say(\"Done\");\r\n"
                                  "var again = dict[\"Gold\"];\r\n");
  const std::string list = File("list.txt", "\"Done\"---\"\xE5\xAE\x8C\"\n");
  const Outcome visible = Zantrel({"extract", source, "--visible"});
  EXPECT_EQ(visible.status, kExitDone) << visible.err;
  EXPECT_EQ(visible.out, "Hello there\r\nDone");
  EXPECT_EQ(visible.err, "");

  const Outcome why = Zantrel({"extract", source, "--why"});
  EXPECT_EQ(why.out, visible.out);
  EXPECT_EQ(why.err,
            source + ":1: 代码: \"Gold\" [key]\n" + source + ":3: 代码: \"Full\" [compared]\n");

  // "Done" has a row, so only "Hello there" is left.
  EXPECT_EQ(Zantrel({"extract", source, "--not-in", list, "--visible"}).out, "Hello there");
  const Outcome apply =
      Zantrel({"apply", source, list, "--report", "--visible", "-o", Path("out.cs")});
  EXPECT_NE(apply.err.find("源码中还没有翻译的字符串：1\n  \"Hello there\"\n"), std::string::npos)
      << apply.err;
  const Outcome update = Zantrel({"update", source, list, "--visible", "-o", Path("new.txt")});
  // Without --visible, 3 strings are left: "Gold", "Hello there" and "Full", with "Gold" counted
  // once.
  EXPECT_NE(update.err.find("还要翻译的字符串：1\n"), std::string::npos) << update.err;
  const Outcome all = Zantrel({"update", source, list, "-o", Path("new.txt")});
  EXPECT_NE(all.err.find("还要翻译的字符串：3\n"), std::string::npos) << all.err;

  // The PO's empty entries and its template follow, and update's PO as its count does; the list's
  // rows stay entries.
  const auto msgidsOf = [](const std::string& po) {
    // The added "\n" lets a msgid on the file's first line match too. at + 8 skips "\nmsgid \"",
    // and the length stops one byte before the line's end, dropping the closing quote, so the
    // header's msgid "" gives "".
    const std::string file = "\n" + po;
    std::vector<std::string> ids;
    for (std::size_t at = file.find("\nmsgid \""); at != std::string::npos;
         at = file.find("\nmsgid \"", at + 1))
      ids.push_back(file.substr(at + 8, file.find('\n', at + 1) - at - 9));
    return ids;
  };
  const auto msgids = [&](const std::vector<std::string>& arguments) {
    const Outcome po = Zantrel(arguments);
    EXPECT_EQ(po.status, kExitDone) << po.err;
    return msgidsOf(po.out);
  };
  using Ids = std::vector<std::string>;
  // The list's rows come first ("Done"), then the strings left, in source order.
  EXPECT_EQ(msgids({"to-po", source, list, "--visible"}), (Ids{"", "Done", "Hello there"}));
  EXPECT_EQ(msgids({"to-po", source, list}), (Ids{"", "Done", "Gold", "Hello there", "Full"}));
  EXPECT_EQ(msgids({"to-po", source, "--visible"}), (Ids{"", "Hello there", "Done"}));
  // With no list, source order, each string once; the first "" is the header entry.
  EXPECT_EQ(msgids({"to-po", source}), (Ids{"", "Gold", "Hello there", "Full", "Done"}));
  // update's --po file must hold the same ids as to-po given the same list.
  for (const bool onlyVisible : {true, false}) {
    std::vector<std::string> arguments = {"update", source, list, "--po", Path("update.po")};
    if (onlyVisible)
      arguments.push_back("--visible");
    EXPECT_EQ(Zantrel(arguments).status, kExitDone);
    const Ids expected = onlyVisible ? Ids{"", "Done", "Hello there"}
                                     : Ids{"", "Done", "Gold", "Hello there", "Full"};
    EXPECT_EQ(msgidsOf(Read(Path("update.po")).value_or("")), expected);
  }
}

// A row kept as it is says that its string stays so everywhere: no occurrence of it is left to
// translate, where a translated row covers only the occurrence it replaces.
TEST_F(CommandLine, AStringKeptAsItIsIsNeverLeftToTranslate) {
  // "HP" and "hp" differ in case; "MP" occurs twice.
  const std::string source =
      File("mod.cs", "a(\"HP\"); b(\"hp\"); c(\"MP\"); d(\"MP\"); e(\"Go\");\n");
  // "HP" is kept as it is, and "MP" is translated.
  const std::string list = File("list.txt", "\"HP\"---\"HP\"\n\"MP\"---\"\xE9\xAD\x94\"\n");
  const Outcome left = Zantrel({"extract", source, "--not-in", list});
  EXPECT_EQ(left.status, kExitDone) << left.err;
  // Only the second "MP" and "Go" are left; neither "HP" nor "hp" is listed.
  EXPECT_EQ(left.out, "MP\r\nGo");
  const Outcome apply = Zantrel({"apply", source, list, "--report", "-o", Path("out.cs")});
  EXPECT_NE(apply.err.find("源码中还没有翻译的字符串：2\n  \"MP\"\n  \"Go\"\n"), std::string::npos)
      << apply.err;
}

// On a mod-sized source, the report's counts are the engine's own record.
TEST_F(CommandLine, TheReportsCountsAreTheEnginesRecord) {
  // The generated source's first argument is 300 << 10, that is 307200.
  const Text source = testing::GenerateModSource(300 << 10, 5);
  const TranslationTable table = testing::BuildTranslationTable(source, 0, 6);
  Text list;
  // One row per table entry, each ending in CR LF.
  for (const TranslationRow& row : table)
    list += row.find + "---" + row.replacement + "\r\n";
  // The engine's own run, whose rowMatched holds a flag per row, gives the expected unmatched
  // count.
  const Translation engine = TranslateSourceWithMatches(source, *ParseTranslationList(list));
  const auto unmatched = std::count(engine.rowMatched.begin(), engine.rowMatched.end(), false);
  // At least one unmatched row, so the count is not trivially 0.
  ASSERT_GT(unmatched, 0);

  // The generated text is stored as UTF-8, converted with AnsiToUtf8.
  const std::string sourceFile = File("mod.cs", AnsiToUtf8(source));
  const std::string listFile = File("list.txt", AnsiToUtf8(list));
  const Outcome apply = Zantrel({"apply", sourceFile, listFile, "--report"});
  EXPECT_EQ(apply.status, kExitDone);
  EXPECT_NE(apply.err.find("\n翻译文本中没有匹配任何内容的行：" + std::to_string(unmatched) + "\n"),
            std::string::npos);
  const Outcome left = Zantrel({"extract", sourceFile, "--not-in", listFile});
  // An empty output holds no strings; otherwise the strings are the separators plus one, so
  // "A\r\nB" counts 2.
  const std::size_t leftCount = left.out.empty() ? 0 : 1 + Count(left.out, "\r\n");
  EXPECT_NE(apply.err.find("源码中还没有翻译的字符串：" + std::to_string(leftCount) + "\n"),
            std::string::npos);
  // Some strings must be left, so the compared count is not trivially 0.
  EXPECT_GT(leftCount, 0u);
}

TEST_F(CommandLine, HelpAndVersion) {
  const Outcome help = Zantrel({"--help"});
  EXPECT_EQ(help.status, kExitDone);
  for (const char* option : {"extract", "apply", "check", "update", "--not-in", "--report",
                             "--output", "--encoding", "--old", "--suggest", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_NE(help.out.find("用法"), std::string::npos);
  // -h must give the same help as --help.
  EXPECT_EQ(Zantrel({"-h"}).out, help.out);
  // Started with nothing to do, the program shows the same help, as a usage error.
  const Outcome nothing = Zantrel({});
  EXPECT_EQ(nothing.status, kExitTrouble);
  EXPECT_EQ(nothing.out, "");
  // The same help, written to err instead of out.
  EXPECT_EQ(nothing.err, help.out);
  const Outcome version = Zantrel({"--version"});
  EXPECT_EQ(version.status, kExitDone);
  EXPECT_TRUE(version.out.starts_with("zantrel ")) << version.out;
}

// The options a command's help shows, one a row ("  -o, --output 文件  ..."), by their names.
std::vector<std::string> OptionsShown(std::string_view help) {
  std::vector<std::string> options;
  // Rows are read only after the options heading; before it, start stays npos and the loop never
  // runs.
  std::size_t start = help.find("\n选项：\n");
  for (std::size_t end; start != std::string_view::npos &&
                        (end = help.find('\n', start + 1)) != std::string_view::npos;
       start = end) {
    const std::string_view row = help.substr(start + 1, end - start - 1);
    // Option rows start with two spaces and a dash; others are skipped.
    if (!row.starts_with("  -"))
      continue;
    // From "  -o, --output 文件", find("-", 3) lands on the "--" of "--output", and the label runs
    // to the next space, so it is "-o, --output". For "  --visible" the search lands on the second
    // dash, giving "--visible".
    const std::string_view label = row.substr(2, row.find_first_of(" ", row.find("-", 3)) - 2);
    for (std::size_t at = 0; at < label.size();) {
      // Without a further ", " the last name runs to the label's end; std::min keeps npos from
      // being used as a length.
      const std::size_t comma = std::min(label.find(", ", at), label.size());
      options.emplace_back(label.substr(at, comma - at));
      // Skipping 2 passes over ", ".
      at = comma + 2;
    }
  }
  return options;
}

// A command's help tells of that command alone, and what it shows is what its parser takes: each
// option it shows is known to the command, and the options of the others are not.
TEST_F(CommandLine, EachCommandsHelpShowsWhatItTakes) {
  const std::string source = File("mod.cs", "a(\"Hi\");\n");
  struct Case {
    const char* command;
    std::string usage;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"extract",
       "用法：zantrel extract 源码 [--not-in 翻译文本] [--visible] [--why] [-o 文件] "
       "[--encoding 编码]\n",
       {"--not-in", "--visible", "--why", "-o", "--output", "--encoding", "-h", "--help"}},
      {"apply",
       "用法：zantrel apply 源码 翻译文本 [--report] [--visible] [-o 文件] [--encoding 编码]\n",
       {"--report", "--visible", "-o", "--output", "--encoding", "-h", "--help"}},
      {"check", "用法：zantrel check 源码 翻译文本\n", {"-h", "--help"}},
      {"update",
       "用法：zantrel update 新源码 翻译文本 [--old 旧源码] [-o 新翻译文本] [--suggest 文件] "
       "[--visible] [--po PO文件]\n",
       {"--old", "-o", "--output", "--suggest", "--visible", "--po", "-h", "--help"}},
      {"to-po",
       "用法：zantrel to-po 源码 [翻译文本] [--visible] [-o PO文件]\n",
       {"--visible", "-o", "--output", "-h", "--help"}},
      {"from-po",
       "用法：zantrel from-po PO文件 [--fuzzy] [--encoding 编码] [-o 翻译文本]\n",
       {"--fuzzy", "--encoding", "-o", "--output", "-h", "--help"}},
  };
  const std::vector<std::string> everyOption = {"--not-in",   "--report", "-o",        "--output",
                                                "--encoding", "--old",    "--suggest", "--visible",
                                                "--why",      "--po",     "--fuzzy"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const Outcome help = Zantrel({c.command, "--help"});
    EXPECT_EQ(help.status, kExitDone);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with(c.usage)) << help.out;
    EXPECT_EQ(OptionsShown(help.out), c.options) << help.out;
    // Asked for anywhere among the command's arguments, and in short.
    EXPECT_EQ(Zantrel({c.command, source, "-h"}).out, help.out);

    for (const std::string& option : everyOption) {
      SCOPED_TRACE(option);
      const bool shown = std::find(c.options.begin(), c.options.end(), option) != c.options.end();
      // Every run fails, since "x" alone never meets any command's file count. Only an option the
      // command does not show may fail as unknown.
      const Outcome run = Zantrel({c.command, option, "x"});
      EXPECT_EQ(run.status, kExitTrouble);
      EXPECT_EQ(run.err.starts_with("未知的选项：" + option + "\n"), !shown) << run.err;
    }
  }
}

// A usage error names what is wrong, and where the help is.
TEST_F(CommandLine, UsageErrorsSayWhatIsWrong) {
  const std::string source = File("mod.cs", "a(\"Hi\");\n");
  const std::string list = File("list.txt", "\"Hi\"---\"你好\"\n");
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    std::string said;
  };
  const Case cases[] = {
      {"an unknown command", {"translate", source}, "未知的命令：translate"},
      {"the help of an unknown command", {"translate", "--help"}, "未知的命令：translate"},
      {"an unknown option", {"extract", source, "--fast"}, "未知的选项：--fast"},
      {"a switch given a value",
       {"apply", source, list, "--report=yes"},
       "未知的选项：--report=yes"},
      {"a help given a value", {"check", source, list, "--help=all"}, "未知的选项：--help=all"},
      {"the program's option after a command", {"check", "--version"}, "未知的选项：--version"},
      {"a file missing after -o", {"extract", source, "-o"}, "选项缺少文件名：-o"},
      {"a file missing after --suggest",
       {"update", source, list, "--suggest"},
       "选项缺少文件名：--suggest"},
      {"a name missing after --encoding",
       {"apply", source, list, "--encoding"},
       "选项缺少编码名：--encoding"},
      {"an unknown encoding",
       {"apply", source, list, "--encoding=latin-1"},
       "--encoding 只能是 utf-8、gb18030 或 gbk：latin-1"},
      {"extract without its source", {"extract"}, "extract 需要一个源码文件。"},
      {"apply with a file too few",
       {"apply", source},
       "apply 需要一个源码文件和一个翻译文本文件。"},
      {"check with a file too many",
       {"check", source, list, list},
       "check 需要一个源码文件和一个翻译文本文件。"},
      {"update with a file too few",
       {"update", list},
       "update 需要新版本的源码文件和一个翻译文本文件。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Outcome run = Zantrel(c.arguments);
    EXPECT_EQ(run.status, kExitTrouble);
    EXPECT_EQ(run.out, "");
    // Each error is exact: its own message, then the pointer to the help.
    EXPECT_EQ(run.err, c.said + "\n用法见 zantrel --help\n");
  }
}

// An option given twice counts as given last, and a value is taken after "=" or as the next
// argument alike.
TEST_F(CommandLine, TheLastOfAnOptionGivenTwiceCounts) {
  const std::string source = File("mod.cs", "a(\"你好\");\n");
  // The first value of each option is given as a separate argument, and the last in the "=" form.
  const Outcome twice = Zantrel({"extract", source, "--encoding", "gbk", "-o", Path("first.txt"),
                                 "--encoding=utf-8", "--output=" + Path("last.txt")});
  EXPECT_EQ(twice.status, kExitDone) << twice.err;
  EXPECT_EQ(Read(Path("last.txt")), "你好");
  // Only the last output is written; the first path never comes into being.
  EXPECT_FALSE(fs::exists(Path("first.txt")));
}

}  // namespace
}  // namespace zantrel
