/*
 * Tests the guesses DecodeTextFile makes and the bytes EncodeTextFile writes, and checks that the
 * two round trip. It also checks that EncodeTextFileInPieces gives the same bytes as the whole,
 * and covers the choice of encoding from a locale's character set and UTF-8 validity. B builds
 * Bytes from a view or, given a size, from literals that hold zero bytes.
 */
#include "text/file_encoding.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace zantrel {
namespace {

// "中文" in the code page, in UTF-8 and in UTF-16.
constexpr std::string_view kChineseAnsi = "\xD6\xD0\xCE\xC4";
// The same two characters in UTF-8.
constexpr std::string_view kChineseUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";

Bytes B(std::string_view bytes) {
  return Bytes(bytes);
}
// Bytes that hold zeros.
Bytes B(const char* bytes, std::size_t size) {
  // The size is passed because the pointer constructor would stop at the first zero.
  return Bytes(bytes, size);
}

TEST(FileEncoding, DecodingGuessesAsAnEditorWould) {
  struct Case {
    const char* label;
    Bytes file;
    std::optional<DecodedFile> expected;
  };
  using E = FileEncoding;
  // In "a zero byte ends the text before the guess", the text stops at the zero at offset 2, four
  // bytes follow it, and the ASCII left claims no encoding.
  const Case cases[] = {
      {"empty", "", DecodedFile{"", std::nullopt}},
      {"ASCII tells nothing", "a\r\nb", DecodedFile{"a\r\nb", std::nullopt}},
      {"UTF-8", B("\"") + B(kChineseUtf8) + "\"\n",
       DecodedFile{B("\"") + B(kChineseAnsi) + "\"\n", E::kUtf8}},
      {"UTF-8 with its mark", B("\xEF\xBB\xBF") + B(kChineseUtf8),
       DecodedFile{B(kChineseAnsi), E::kUtf8WithMark}},
      {"the mark alone says UTF-8",
       "\xEF\xBB\xBF"
       "a",
       DecodedFile{"a", E::kUtf8WithMark}},
      {"code page bytes are no UTF-8", B(kChineseAnsi) + "\r\n",
       DecodedFile{B(kChineseAnsi) + "\r\n", E::kCodePage}},
      {"valid UTF-8 wins over the code page", "\xC3\xA9", DecodedFile{Utf8ToAnsi("é"), E::kUtf8}},
      {"overlong form", "a\xC0\x80", DecodedFile{"a\xC0\x80", E::kCodePage}},
      {"UTF-8 surrogate", "\xED\xA0\x80", DecodedFile{"\xED\xA0\x80", E::kCodePage}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", DecodedFile{"\xF4\x90\x80\x80", E::kCodePage}},
      {"cut sequence at the end", B(kChineseUtf8).substr(0, 5),
       DecodedFile{B(kChineseUtf8).substr(0, 5), E::kCodePage}},
      {"four-byte UTF-8", "\xF0\x9F\x98\x80", DecodedFile{Utf8ToAnsi("😀"), E::kUtf8}},
      {"a zero byte ends the text before the guess", B("ab\0", 3) + B(kChineseAnsi),
       DecodedFile{"ab", std::nullopt, CutAtZero{2, 4}}},
      {"a zero byte counts from the mark",
       B("\xEF\xBB\xBF"
         "ab\0c",
         7),
       DecodedFile{"ab", E::kUtf8WithMark, CutAtZero{5, 1}}},
      {"UTF-16 LE", B("\xFF\xFE\x2D\x4E\x87\x65\r\0\n\0", 10),
       DecodedFile{B(kChineseAnsi) + "\r\n", E::kUtf16Le}},
      {"UTF-16 BE", B("\xFE\xFF\x4E\x2D\x65\x87", 6), DecodedFile{B(kChineseAnsi), E::kUtf16Be}},
      {"UTF-16 surrogate pair", B("\xFF\xFE\x3D\xD8\x00\xDE", 6),
       DecodedFile{Utf8ToAnsi("😀"), E::kUtf16Le}},
      {"UTF-16 ends at a zero unit",
       B("\xFF\xFE"
         "a\0\0\0b\0",
         8),
       DecodedFile{"a", E::kUtf16Le, CutAtZero{4, 2}}},
      {"UTF-16's own zero bytes are no zero character", B("\xFE\xFF\0a", 4),
       DecodedFile{"a", E::kUtf16Be}},
      {"UTF-16 mark alone", "\xFF\xFE", DecodedFile{"", E::kUtf16Le}},
      {"UTF-16 of odd length",
       B("\xFF\xFE"
         "a\0b",
         5),
       std::nullopt},
      {"UTF-16 lone high surrogate",
       B("\xFF\xFE\x3D\xD8"
         "a\0",
         6),
       std::nullopt},
      {"UTF-16 lone low surrogate", B("\xFE\xFF\xDE\x00", 4), std::nullopt},
      {"UTF-16 high surrogate at the end", B("\xFF\xFE\x3D\xD8", 4), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<DecodedFile> decoded = DecodeTextFile(c.file);
    // An assertion, so an empty result is never dereferenced below.
    ASSERT_EQ(decoded.has_value(), c.expected.has_value());
    if (decoded) {
      // DecodedFile declares no equality, so its fields are compared one by one.
      EXPECT_EQ(decoded->text, c.expected->text);
      EXPECT_EQ(decoded->encoding, c.expected->encoding);
      EXPECT_EQ(decoded->cut, c.expected->cut);
    }
  }
}

TEST(FileEncoding, EncodingWritesWhatDecodingReads) {
  // Chinese, a line break of each kind and a byte that stands for no character.
  const Text text = B(kChineseAnsi) + "\r\n\r\n\x80x";
  struct Case {
    FileEncoding encoding;
    Bytes expected;
  };
  const Case cases[] = {
      {FileEncoding::kCodePage, text},
      {FileEncoding::kUtf8, B(kChineseUtf8) + "\r\n\r\n\x80x"},
      {FileEncoding::kUtf8WithMark, B("\xEF\xBB\xBF") + B(kChineseUtf8) + "\r\n\r\n\x80x"},
      {FileEncoding::kUtf16Le, B("\xFF\xFE\x2D\x4E\x87\x65\r\0\n\0\r\0\n\0\x80\xDCx\0", 18)},
      {FileEncoding::kUtf16Be, B("\xFE\xFF\x4E\x2D\x65\x87\0\r\0\n\0\r\0\n\xDC\x80\0x", 18)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.encoding));
    EXPECT_EQ(EncodeTextFile(text, c.encoding), c.expected);
  }
  // Every encoding reads back as itself wherever the text is made of characters.
  const Text characters = B(kChineseAnsi) + "\r\n" + Utf8ToAnsi("😀\uE78D");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.encoding));
    const std::optional<DecodedFile> back = DecodeTextFile(EncodeTextFile(characters, c.encoding));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, characters);
    EXPECT_EQ(back->encoding, c.encoding);
  }
}

TEST(FileEncoding, InPiecesTheBytesAreTheSame) {
  // A piece ends about every megabyte, before a byte below 0x30: here straight after characters
  // that a cut anywhere else could break (four bytes, a lone lead byte, a pair of surrogates).
  Text text;
  // Four blocks, each of 2^19 two-byte characters (exactly a mebibyte) followed by `after` and "
  // \r\n". The search from a mebibyte in first finds the space, so every piece ends straight after
  // `after`.
  for (const std::string_view after : {"\x81\x30\x81\x30", "\x81", "\x90\x30\x81\x30", "\x80x"}) {
    for (std::size_t i = 0; i < (std::size_t{1} << 19); ++i)
      text += "\xB0\xA1";
    text += after;
    text += " \r\n";
  }
  for (const FileEncoding encoding :
       {FileEncoding::kCodePage, FileEncoding::kUtf8, FileEncoding::kUtf8WithMark,
        FileEncoding::kUtf16Le, FileEncoding::kUtf16Be}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    Bytes pieces;
    int calls = 0;
    EXPECT_TRUE(EncodeTextFileInPieces(text, encoding, [&](std::string_view bytes) {
      pieces += bytes;
      // Always true, while counting the calls.
      return ++calls > 0;
    }));
    EXPECT_TRUE(pieces == EncodeTextFile(text, encoding));
    // The four blocks give at least four pieces, and the code page writes once.
    EXPECT_GE(calls, encoding == FileEncoding::kCodePage ? 1 : 4);
  }
  int calls = 0;
  // The writer accepts the first call and refuses the second.
  EXPECT_FALSE(EncodeTextFileInPieces(text, FileEncoding::kUtf8,
                                      [&](std::string_view) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2) << "no piece is written after a failed one";
}

TEST(FileEncoding, TheLocalesCharacterSetChoosesTheSystemsEncoding) {
  for (const char* codePage : {"GB18030", "GBK", "GB2312", "gb18030"})
    EXPECT_EQ(FileEncodingOfCharacterSet(codePage), FileEncoding::kCodePage) << codePage;
  for (const char* other : {"UTF-8", "ANSI_X3.4-1968", "ISO-8859-1", "BIG5", ""})
    EXPECT_EQ(FileEncodingOfCharacterSet(other), FileEncoding::kUtf8) << other;
}

TEST(FileEncoding, Utf8Validity) {
  EXPECT_TRUE(IsUtf8(""));
  EXPECT_TRUE(IsUtf8(std::string(100, 'a') + B(kChineseUtf8) + std::string(9, 'b')));
  // A cut three-byte sequence after a long ASCII run tests the word scan landing in the middle of
  // a word.
  EXPECT_FALSE(IsUtf8(std::string(100, 'a') + "\xE4\xB8" + std::string(9, 'b')));
  EXPECT_FALSE(IsUtf8("\xE0\x80\x80")) << "overlong three-byte form";
  EXPECT_FALSE(IsUtf8("\xF0\x80\x80\x80")) << "overlong four-byte form";
  EXPECT_FALSE(IsUtf8("\x80"));
  EXPECT_TRUE(IsUtf8("\xF4\x8F\xBF\xBF")) << "U+10FFFF";
  // U+D7FF is the last value before the surrogates; its second byte 9F passes the ED check.
  EXPECT_TRUE(IsUtf8("\xED\x9F\xBF")) << "U+D7FF";
}

}  // namespace
}  // namespace zantrel
