#include "localise/testing/translation_cases.h"

#include <algorithm>
#include <string_view>

#include "localise/engine/find_index.h"
#include "localise/testing/literal_row_loop.h"

namespace zantrel::testing {
namespace {

// Quotes, a letter in both cases, the fix-up's bytes, line breaks and high-bit bytes, some of
// which pair with a following quote or letter into one two-byte character.
constexpr std::string_view kAlphabet = "\"\"aAb.)]\r\n\xA3\xA9\xB0\x81\xFF\x80 ";
constexpr std::string_view kHigh = "\xA3\xA9\xB0\x81";
constexpr std::string_view kFixUp = ".\"\xA3\xA9)]";

class Chooser {
 public:
  explicit Chooser(const std::function<std::uint32_t()>& next) : next_(next) {}

  std::size_t Below(std::size_t n) { return n == 0 ? 0 : next_() % n; }
  bool OneIn(std::size_t n) { return Below(n) == 0; }

  Text Bytes(std::size_t maxLength) {
    Text text;
    for (std::size_t n = Below(maxLength + 1); n > 0; --n)
      text += kAlphabet[Below(kAlphabet.size())];
    return text;
  }

  // A run of high-bit bytes only, so that character starts inside it hang on its parity.
  Text HighRun(std::size_t maxLength) {
    Text text;
    for (std::size_t n = Below(maxLength + 1); n > 0; --n)
      text += kHigh[Below(kHigh.size())];
    return text;
  }

  Text Cut(std::string_view from, std::size_t maxLength) {
    if (from.empty())
      return Bytes(maxLength);
    const std::size_t at = Below(from.size());
    return Text(from.substr(at, 1 + Below(std::min(maxLength, from.size() - at))));
  }

  // Letters swapped to the other case here and there: the rows ignore case.
  Text Recase(Text text) {
    for (char& c : text) {
      if ((c == 'a' || c == 'A') && OneIn(3))
        c = c == 'a' ? 'A' : 'a';
    }
    return text;
  }

 private:
  const std::function<std::uint32_t()>& next_;
};

// A source made of runs of the alphabet, quoted strings, runs of high-bit bytes and whole fix-up
// patterns. Now and then it is longer, so that searches have to reach further.
Text MakeSource(Chooser& choose, std::size_t scale) {
  Text source;
  for (std::size_t parts = choose.Below(9 * scale); parts > 0; --parts) {
    switch (choose.Below(6)) {
      case 0:
        source += ConcatText({"\"", choose.Bytes(4), "\""});
        break;
      case 1:
        source += ConcatText({"\"", choose.Bytes(40), "\""});
        break;
      case 2:
        source += kFixUp;
        break;
      case 3:
        source += choose.HighRun(40);
        break;
      default:
        source += choose.Bytes(8);
        break;
    }
  }
  return source;
}

}  // namespace

TranslationCase MakeTranslationCase(const std::function<std::uint32_t()>& next) {
  Chooser choose(next);
  TranslationCase c;
  const std::size_t scale = choose.OneIn(8) ? 5 : 1;
  c.source = MakeSource(choose, scale);
  Text working = c.source;
  Text lastReplacement;
  for (std::size_t rows = choose.Below(13 * scale); rows > 0; --rows) {
    TranslationRow row;
    switch (choose.Below(10)) {
      case 0:
        row.find = choose.Bytes(4);
        break;
      case 1:
      case 2:
        row.find = choose.Recase(choose.Cut(working, 6));
        break;
      case 3:
        row.find = choose.Cut(lastReplacement, 4);
        break;
      case 4: {
        // Across the edge of the last replacement: some bytes before it, some of it.
        const std::size_t at = working.find(lastReplacement);
        if (at == Text::npos || lastReplacement.empty()) {
          row.find = choose.Cut(working, 5);
          break;
        }
        const std::size_t back = std::min(at, choose.Below(4));
        const std::size_t end =
            std::min(working.size(), at + lastReplacement.size() + choose.Below(4));
        row.find =
            working.substr(at - back + choose.Below(back + 1), 1 + choose.Below(end - (at - back)));
        break;
      }
      case 5:
        row.find = "\"" + choose.Bytes(3) + "\"";
        break;
      case 6:
        row.find = choose.Bytes(2) + "\"" + choose.Bytes(2) + "\"" + choose.Bytes(2);
        break;
      case 7:
        row.find = c.table.empty() ? Text() : c.table[choose.Below(c.table.size())].find;
        break;
      case 8: {
        // From a quote of the text to the next one, sometimes with a byte or two either side.
        const std::size_t quote = working.find('"', choose.Below(working.size() + 1));
        const std::size_t closing = quote == Text::npos ? quote : working.find('"', quote + 1);
        if (closing == Text::npos) {
          row.find = "\"" + choose.Bytes(2) + "\"";
          break;
        }
        const std::size_t before = std::min(quote, choose.OneIn(3) ? choose.Below(3) : 0);
        const std::size_t after = choose.OneIn(3) ? choose.Below(3) : 0;
        row.find =
            choose.Recase(working.substr(quote - before, closing - quote + 1 + before + after));
        break;
      }
      default:
        row.find = "";
        break;
    }
    switch (choose.Below(7)) {
      case 0:
        row.replacement = row.find;
        break;
      case 1:
        row.replacement = choose.HighRun(9) + choose.Bytes(2);
        break;
      case 2:
        row.replacement = "\"" + choose.Bytes(3) + "\"";
        break;
      case 3:
        row.replacement = choose.Cut(kFixUp, 6);
        break;
      default:
        row.replacement = choose.Bytes(5);
        break;
    }
    working = LiteralRow(working, row);
    lastReplacement = row.replacement;
    c.table.push_back(std::move(row));
  }
  return c;
}

TranslationCase WithLongRuns(const TranslationCase& c) {
  const Text run(detail::kLongFind / 2 + 1, 'b');
  const auto grown = [&run](std::string_view text) {
    Text out;
    for (const char byte : text) {
      if (byte == 'b')
        out += run;
      else
        out += byte;
    }
    return out;
  };
  TranslationCase longer{grown(c.source), {}};
  for (const TranslationRow& row : c.table)
    longer.table.push_back({grown(row.find), grown(row.replacement)});
  return longer;
}

}  // namespace zantrel::testing
