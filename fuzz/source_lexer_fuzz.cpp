// The lexer on any bytes, in each language: its tokens cover every byte but blanks, in order, and
// every extracted string is told once, in order, between tokens that hold its quotes.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "localise/extract_quoted_strings.h"
#include "source_code/code_names.h"
#include "source_code/string_surroundings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zantrel::FuzzInput input(data, size);
  const auto language = static_cast<zantrel::Language>(input.Byte() % 3);
  const std::string_view source = input.Piece();

  zantrel::SourceLexer lexer(source, language);
  std::size_t covered = 0;
  for (zantrel::Token token = lexer.Next(); token.kind != zantrel::TokenKind::kEnd;
       token = lexer.Next()) {
    if (source.find_first_not_of(" \t\r\n\f\v", covered) != token.begin ||
        token.end <= token.begin || token.end > source.size())
      std::abort();
    covered = token.end;
  }
  if (source.find_first_not_of(" \t\r\n\f\v", covered) != std::string_view::npos)
    std::abort();

  const std::vector<zantrel::SourceRange> strings = zantrel::QuotedStringRanges(source);
  std::size_t next = 0;
  zantrel::ReadAroundStrings(
      source, language, strings, [&](std::size_t index, const zantrel::StringSurroundings& s) {
        const zantrel::SourceRange& string = strings[index];
        if (index != next++ || s.opening.begin > string.begin || string.begin >= s.opening.end ||
            s.closing.begin >= string.end || string.end > s.closing.end)
          std::abort();
      });
  if (next != strings.size())
    std::abort();
  (void)zantrel::DeclaredNames(source, language).EnumOf("A");
  return 0;
}
