// The localisation engine against the row loop it stands in for, in its bytes and in which rows
// matched. The fuzzer's bytes are the choices of the case builder, which favours the hard cases:
// tiny alphabets of quotes, letters in both cases, high-bit bytes, CR, LF and the fix-up's bytes,
// and finds cut from the text the earlier rows left, from their replacements and across their
// edges; now and then with long runs grown into them (WithLongRuns), and now and then recording
// where each row landed.
#include <cstdlib>
#include <functional>

#include "fuzz/fuzz_input.h"
#include "localise/testing/literal_row_loop.h"
#include "localise/testing/translation_cases.h"
#include "localise/translation_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zantrel;
  FuzzInput input(data, size);
  // Two bytes a choice, so that positions in longer texts can be chosen too.
  const std::function<std::uint32_t()> next = [&input] {
    return static_cast<std::uint32_t>(input.Byte() | input.Byte() << 8);
  };
  testing::TranslationCase c = testing::MakeTranslationCase(next);
  // A byte left over may grow the case's finds past the length that is searched in the whole text.
  const std::uint32_t choice = input.Byte();
  if (choice % 2 == 1)
    c = testing::WithLongRuns(c);
  // And another chooses whether the run records where the rows landed.
  const bool landings = choice / 2 % 2 == 1;
  if (TranslateSourceWithMatches(c.source, c.table, landings) !=
      testing::LiteralRowLoop(c.source, c.table, landings))
    std::abort();
  return 0;
}
