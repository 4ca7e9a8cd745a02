/*
 * Tests ListToPo and PoToList on one small source. The first test checks which entries, contexts,
 * references and carried comments a list yields. Others check that lists with various encodings
 * and break mixes come back byte for byte through a written and read file, and that a PO file
 * without carried comments becomes CR LF rows with notes. The last two cover refusing a line with
 * a broken character, and a template with a proposal and an obsolete entry.
 */
#include "po/list_as_po.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace zantrel {
namespace {

constexpr std::string_view kSource =
    "a = \"Open\";\r\n"
    "b = \"Open\";\n"
    "c = \"Close\"; d = \"Open\";\n"
    "e = \"Quit\"; f = \"\\n\";\n";

// Converts a UTF-8 literal to the code page and parses it as the list; on failure it returns an
// empty ListAsPo, so the test fails its expectations instead of crashing.
ListAsPo ToPo(std::string_view utf8List,
              std::optional<FileEncoding> encoding = FileEncoding::kUtf8) {
  const Text list = Utf8ToAnsi(utf8List);
  const Result<TranslationTable> table = ParseTranslationList(list);
  EXPECT_TRUE(table.ok());
  Result<ListAsPo> po =
      ListToPo({kSource, "mod.cs", "2026-01-02 03:04+0000"}, PoList{list, encoding, *table});
  EXPECT_TRUE(po.ok());
  return po.ok() ? *po : ListAsPo{};
}

// Reads the file back as an editor would, so the tests see entries after a real write and read.
std::vector<PoEntry> Entries(const ListAsPo& po) {
  auto read = ReadPo(po.file);
  EXPECT_TRUE(std::holds_alternative<std::vector<PoEntry>>(read));
  return std::holds_alternative<std::vector<PoEntry>>(read) ? std::get<std::vector<PoEntry>>(read)
                                                            : std::vector<PoEntry>{};
}

// The entries after the header, each as "context|id|translation|reference or #.|carried lines".
std::vector<std::string> Summary(const ListAsPo& po) {
  std::vector<std::string> lines;
  const std::vector<PoEntry> entries = Entries(po);
  for (std::size_t k = 1; k < entries.size(); ++k) {
    const PoEntry& e = entries[k];
    std::string line = e.context.value_or("") + "|" + e.id + "|" + e.translations[0] + "|";
    for (const std::string& reference : e.references)
      line += reference;
    if (!e.extractedComments.empty())
      line += "#.";
    for (const std::string& comment : e.translatorComments)
      line += "|" + comment;
    lines.push_back(line);
  }
  return lines;
}

TEST(ListAsPo, EntriesReferToWhatEachRowReplacesThenWhatIsLeftToTranslate) {
  const ListAsPo po = ToPo(
      "\"Open\"---\"开\"\r\n"
      "\"Close\" --- \"关\"\r\n"
      "\r\n"
      "\"Open\"---\"打开\"\n"
      "\"Gone\"---\"没了\"\r\n"
      "\"Quit\"---\"\"\r\n");
  EXPECT_EQ(Summary(po), (std::vector<std::string>{
                             "|Open|开|mod.cs:1",
                             "2|Open|打开|mod.cs:2|zantrel-line: \"\\\"Close\\\" --- \\\"关\\\"\""
                             "|zantrel-line: \"\"|zantrel-break: lf",
                             "|Gone|没了|#.",
                             "|Close||mod.cs:3",
                             "3|Open||mod.cs:3",
                             "|\\n||mod.cs:4",
                         }));
  // The line with no translation comes back at the end; the odd row is named.
  EXPECT_EQ(Entries(po)[0].translatorComments.back(), "zantrel-end: \"\\\"Quit\\\"---\\\"\\\"\"");
  EXPECT_EQ(po.carried, (std::vector<std::size_t>{2, 6}));
}

TEST(ListAsPo, TheListComesBackByteForByteAfterTheFileIsWrittenAndRead) {
  // Cases: no final break; leading blank lines, a lone CR, a three-column line and a trailing
  // double LF; no encoding, written as none and read back as none; non-ASCII quote marks inside
  // the texts.
  const struct {
    std::string_view list;
    std::optional<FileEncoding> encoding;
  } cases[] = {
      {"\"Open\"---\"开\"\r\n\r\n\"Quit\"---\"退出\"", FileEncoding::kCodePage},
      {"\n  \n\"Open\"---\"开\"\r\"x\"---\"y\"---\"z\"\n\"Quit\"---\"退\\n出\"\n\n",
       FileEncoding::kUtf8WithMark},
      {"\"odd\" ---x\r\n\"Open\"---\"Open\"\n", std::nullopt},
      {"\"“Open”\"---\"开，。\"", FileEncoding::kUtf16Le},
  };
  for (const auto& c : cases) {
    const ListAsPo po = ToPo(c.list, c.encoding);
    const auto read = ReadPo(po.file);
    ASSERT_TRUE(std::holds_alternative<std::vector<PoEntry>>(read)) << c.list;
    const PoAsList back = PoToList(std::get<std::vector<PoEntry>>(read), false);
    EXPECT_EQ(back.list, Utf8ToAnsi(c.list));
    EXPECT_TRUE(back.carried);
    EXPECT_EQ(back.encoding, c.encoding);
    EXPECT_TRUE(back.notes.empty());
  }
}

// The file has no zantrel comments, so carried stays false and rows are joined with CR LF and no
// final break.
TEST(ListAsPo, AFileFromElsewhereGivesCrLfRowsAndNamesWhatARowCannotHold) {
  const auto read = ReadPo(
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "msgid \"a\"\nmsgstr \"b\"\n\n"
      "#, fuzzy\nmsgid \"f\"\nmsgstr \"g\"\n\n"
      "msgid \"x\\ny\"\nmsgstr \"z\"\n\n"
      "msgid \"p\"\nmsgid_plural \"ps\"\nmsgstr[0] \"q\"\n\n"
      "msgid \"c---d\"\nmsgstr \"e\"\n\n"
      "msgid \"say \\\"hi\\\"\"\nmsgstr \"说\"\n\n"
      "msgctxt \"2\"\nmsgid \"\"\nmsgstr \"e\"\n\n"
      "msgid \"untranslated\"\nmsgstr \"\"\n\n"
      "#~ msgid \"old\"\n#~ msgstr \"旧\"\n\n"
      "msgid \"h\"\nmsgstr \"说\\\"嗨\\\"\"\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<PoEntry>>(read));
  const std::vector<PoEntry>& entries = std::get<std::vector<PoEntry>>(read);

  const PoAsList list = PoToList(entries, false);
  EXPECT_FALSE(list.carried);
  EXPECT_EQ(list.list, Utf8ToAnsi("\"a\"---\"b\"\r\n\"h\"---\"说\"嗨\"\""));
  std::vector<std::pair<std::size_t, PoNoteKind>> notes;
  for (const PoNote& note : list.notes)
    notes.emplace_back(note.line, note.kind);
  // Each note gives its msgid's line: the fuzzy f, then x\ny, the plural, c---d, the quoted id,
  // and the empty id with a context. The untranslated and obsolete entries pass silently, and h is
  // written but noted for its quote.
  EXPECT_EQ(notes, (std::vector<std::pair<std::size_t, PoNoteKind>>{
                       {8, PoNoteKind::kFuzzy},
                       {11, PoNoteKind::kPoEntry},
                       {14, PoNoteKind::kPoEntry},
                       {18, PoNoteKind::kPoEntry},
                       {21, PoNoteKind::kPoEntry},
                       {25, PoNoteKind::kPoEntry},
                       {34, PoNoteKind::kQuote},
                   }));
  // With fuzzy set, f is written at its place in the file's order.
  EXPECT_EQ(PoToList(entries, true).list,
            Utf8ToAnsi("\"a\"---\"b\"\r\n\"f\"---\"g\"\r\n\"h\"---\"说\"嗨\"\""));
}

TEST(ListAsPo, ARowWithANonCharacterIsRefusedAtItsLine) {
  const Text list = "\"a\"---\"b\"\r\n\"c\"---\"\x80\"";
  const Result<TranslationTable> table = ParseTranslationList(list);
  ASSERT_TRUE(table.ok());
  const Result<ListAsPo> po =
      ListToPo({kSource, "mod.cs", ""}, PoList{list, FileEncoding::kCodePage, *table});
  ASSERT_FALSE(po.ok());
  EXPECT_EQ(po.failure().line, 2u);
}

TEST(ListAsPo, ATemplateHoldsEveryStringOnceAndAnUpdateItsProposalsAndStaleRows) {
  Result<ListAsPo> po = ListToPo({kSource, "mod.cs", "2026-01-02 03:04+0000"}, std::nullopt,
                                 {{"Quit", "Quit!", Utf8ToAnsi("退出")}},
                                 {{"Gone", std::nullopt, Utf8ToAnsi("没了")}});
  ASSERT_TRUE(po.ok());
  EXPECT_EQ(Summary(*po),
            (std::vector<std::string>{"|Open||mod.cs:1", "|Close||mod.cs:3", "|Quit|退出|mod.cs:4",
                                      "|\\n||mod.cs:4", "|Gone|没了|"}));
  const std::vector<PoEntry> entries = Entries(*po);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_TRUE(entries[3].Fuzzy());
  EXPECT_EQ(entries[3].previousId, "Quit!");
  EXPECT_TRUE(entries[5].obsolete);
  EXPECT_EQ(PoDate(86400 * 365 + 3600 + 120), "1971-01-01 01:02+0000");
}

}  // namespace
}  // namespace zantrel
