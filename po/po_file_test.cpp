/*
 * Uses gtest to check ReadPo and WritePo: escapes, wrapped strings, either line ending, comments
 * and flags, previous and obsolete entries, plural forms, and the header's charset. It also checks
 * the line reported for each kind of bad input, the exact text written, and that written entries
 * read back the same.
 */
#include "po/po_file.h"

#include <gtest/gtest.h>

namespace zantrel {
namespace {

// Turns a read error into a test failure that shows its line and message, and returns no entries,
// so the callers' size assertions then stop the test.
std::vector<PoEntry> Read(std::string_view bytes) {
  auto read = ReadPo(bytes);
  if (const PoError* error = std::get_if<PoError>(&read)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<std::vector<PoEntry>>(read);
}

// Builds an entry with one translation and nothing else, to compare with what ReadPo produced.
PoEntry Entry(std::string id, std::string translation, std::size_t line) {
  PoEntry entry;
  entry.id = std::move(id);
  entry.translations = {std::move(translation)};
  entry.line = line;
  return entry;
}

TEST(PoFile, ReadsEscapesWrappedAndEmptyStringsWithEitherLineBreak) {
  const struct {
    std::string_view file;
    PoEntry entry;
  } cases[] = {
      {"msgid \"a\\\\nb\"\nmsgstr \"c\\\"d\\te\\n\"\n", Entry("a\\nb", "c\"d\te\n", 1)},
      {"msgid \"\"\n\"wrap\"\n\"ped\"\nmsgstr \"\"\n\"x\"\n", Entry("wrapped", "x", 1)},
      {"msgid \"\"\r\n\"wrap\"\r\n\"ped\"\r\nmsgstr \"\"\r\n", Entry("wrapped", "", 1)},
      {"\n\nmsgid \"\\101\\x42\\?\"\nmsgstr \"\"\n", Entry("AB?", "", 3)},
      {"  msgid   \"a\"  \n\tmsgstr \"\xE4\xB8\xAD\"", Entry("a", "\xE4\xB8\xAD", 1)},
  };
  for (const auto& c : cases) {
    const std::vector<PoEntry> entries = Read(c.file);
    ASSERT_EQ(entries.size(), 1u) << c.file;
    EXPECT_EQ(entries[0], c.entry) << c.file;
  }
}

TEST(PoFile, ReadsContextFlagsPreviousObsoleteAndHeader) {
  const std::vector<PoEntry> entries = Read(
      "# translator\n"
      "#\n"
      "msgid \"\"\n"
      "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "#. extracted\n"
      "#: a.cs:3 b.cs:4\n"
      "#, fuzzy, c-format\n"
      "#| msgctxt \"old\"\n"
      "#| msgid \"Ol\"\n"
      "#| \"d\"\n"
      "msgctxt \"2\"\n"
      "msgid \"New\"\n"
      "msgstr \"新\"\n"
      "# kept\n"
      "#~ msgid \"\"\n"
      "#~ \"Gone\"\n"
      "#~ msgstr \"没了\"\n"
      "msgid \"one\"\n"
      "msgid_plural \"many\"\n"
      "msgstr[0] \"x\"\n"
      "msgstr[1] \"y\"\n");
  // The four entries are the header, the fuzzy entry, the obsolete entry and the plural entry. The
  // "# kept" line comes after the fuzzy entry's msgstr, so it belongs to the obsolete entry that
  // follows.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_TRUE(entries[0].Header());
  EXPECT_EQ(entries[0].translatorComments, (std::vector<std::string>{"translator", ""}));
  const PoEntry& fuzzy = entries[1];
  EXPECT_EQ(fuzzy.extractedComments, std::vector<std::string>{"extracted"});
  EXPECT_EQ(fuzzy.references, std::vector<std::string>{"a.cs:3 b.cs:4"});
  EXPECT_TRUE(fuzzy.Fuzzy());
  EXPECT_EQ(fuzzy.flags, (std::vector<std::string>{"fuzzy", "c-format"}));
  EXPECT_EQ(fuzzy.previousContext, "old");
  // The previous msgid "Ol" and its "#|" continuation "d" join into one string.
  EXPECT_EQ(fuzzy.previousId, "Old");
  EXPECT_EQ(fuzzy.context, "2");
  EXPECT_EQ(fuzzy.line, 13u);
  EXPECT_FALSE(fuzzy.Header());
  EXPECT_TRUE(entries[2].obsolete);
  EXPECT_EQ(entries[2].id, "Gone");
  EXPECT_EQ(entries[2].translatorComments, std::vector<std::string>{"kept"});
  EXPECT_FALSE(entries[2].Header());
  EXPECT_EQ(entries[3].pluralId, "many");
  EXPECT_EQ(entries[3].translations, (std::vector<std::string>{"x", "y"}));

  // Written and read again, the same entries but for their lines.
  std::vector<PoEntry> again = Read(WritePo(entries));
  ASSERT_EQ(again.size(), entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // Line numbers change on writing, because WritePo adds blank lines and cuts texts differently,
    // so only they are copied over before comparing.
    again[k].line = entries[k].line;
    EXPECT_EQ(again[k], entries[k]) << k;
  }
}

TEST(PoFile, ReadsTheCharsetTheHeaderNames) {
  // 中 in GBK, a byte 0x5C as its second byte (表), and the same file in UTF-8 with no charset.
  const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=GBK\\n\"\n\n";
  // Both the msgid and the msgstr bytes are read as GBK, as the header names it, and come back as
  // UTF-8.
  const std::vector<PoEntry> gbk = Read(header + "msgid \"\xD6\xD0\"\nmsgstr \"\xB1\xED\"\n");
  ASSERT_EQ(gbk.size(), 2u);
  EXPECT_EQ(gbk[1].id, "\xE4\xB8\xAD");
  EXPECT_EQ(gbk[1].translations[0], "\xE8\xA1\xA8");
  const std::vector<PoEntry> utf8 = Read("msgid \"\xE4\xB8\xAD\"\nmsgstr \"\"\n");
  ASSERT_EQ(utf8.size(), 1u);
  EXPECT_EQ(utf8[0].id, "\xE4\xB8\xAD");
  // A wrapped msgid begins as the header does; it names no charset, whatever its text says.
  const std::vector<PoEntry> wrapped =
      Read("msgid \"\"\n\"charset=KOI8-R\"\nmsgstr \"\xE4\xB8\xAD\"\n");
  ASSERT_EQ(wrapped.size(), 1u);
  EXPECT_EQ(wrapped[0].translations[0], "\xE4\xB8\xAD");
}

TEST(PoFile, NamesTheLineOfEachBadInput) {
  const struct {
    std::string_view file;
    std::size_t line;
  } cases[] = {
      {"msgid \"a\nmsgstr \"\"\n", 1},                        // unterminated
      {"msgid \"a\"\nmsgstr \"b\\q\"\n", 2},                  // unknown escape
      {"msgstr \"b\"\n", 1},                                  // msgstr with no msgid
      {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"\"\n", 3},       // msgid with no msgstr
      {"msgid \"a\"\nmsgstr \"\"\nmsgid \"c\"\n", 3},         // the same at the end
      {"msgid \"a\" x\nmsgstr \"\"\n", 1},                    // words after the string
      {"\"a\"\nmsgid \"a\"\nmsgstr \"\"\n", 1},               // a string with no keyword
      {"msgid \"a\"\nmsgstr \"\"\nmsgid \"\xE4\xB8\"\n", 3},  // no UTF-8
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=GBK\\n\"\n\nmsgid \"\x80\"\n", 4},
      {"msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=KOI8-R\\n\"\n", 3},
      {"msgid \"a\"\nmsgstr[1] \"b\"\n", 2},   // plural forms out of order
      {"msgid \"a\"\nmsgstr \"\\377\"\n", 2},  // an escape that is no UTF-8
  };
  for (const auto& c : cases) {
    const auto read = ReadPo(c.file);
    const PoError* error = std::get_if<PoError>(&read);
    ASSERT_NE(error, nullptr) << c.file;
    EXPECT_EQ(error->line, c.line) << c.file << error->message;
  }
}

TEST(PoFile, WritesEscapesAndCutsTextsAfterTheirLineBreaks) {
  // The msgid holds a backslash, quotes and a tab, which all need escapes. The translation has two
  // line breaks, so it is written as an empty string followed by one string per line.
  PoEntry entry = Entry("a\\n\"b\"\t", "x\ny\n", 0);
  entry.translatorComments = {"kept", ""};
  entry.flags = {"fuzzy"};
  entry.previousId = "old";
  EXPECT_EQ(WritePo({entry}),
            "# kept\n"
            "#\n"
            "#, fuzzy\n"
            "#| msgid \"old\"\n"
            "msgid \"a\\\\n\\\"b\\\"\\t\"\n"
            "msgstr \"\"\n"
            "\"x\\n\"\n"
            "\"y\\n\"\n");
  // Marking the entry obsolete prefixes every keyword line with "#~ " and the previous msgid with
  // "#~| ". The control byte 0x01 is written as the octal escape "\001".
  entry.obsolete = true;
  entry.flags.clear();
  entry.translations = {"x\001"};
  EXPECT_EQ(WritePo({entry}),
            "# kept\n"
            "#\n"
            "#~| msgid \"old\"\n"
            "#~ msgid \"a\\\\n\\\"b\\\"\\t\"\n"
            "#~ msgstr \"x\\001\"\n");
}

}  // namespace
}  // namespace zantrel
