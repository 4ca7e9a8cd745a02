/*
 * Builds large benchmark inputs from a seeded std::mt19937, so the same seed always gives the same
 * bytes. Generator draws words, two-byte characters and whole strings. GenerateModSource appends
 * whole C#-like files until the requested size is reached. BuildTranslationTable lists the quoted
 * strings of such a source and turns a share of them into rows with Chinese replacements, adding
 * repeats, case changes and finds that the source may not contain.
 */
#include "localise/testing/workloads.h"

#include <random>
#include <string>

#include "localise/extract_quoted_strings.h"
#include "text/code_page.h"

namespace zantrel::testing {
namespace {

constexpr std::string_view kWords[] = {
    "item",  "value",  "player",  "Health", "mana",  "gold",    "Save",    "Load", "config",
    "Quest", "reward", "level",   "damage", "speed", "The",     "is",      "not",  "available",
    "click", "to",     "open",    "close",  "menu",  "Enable",  "error",   "File", "cannot",
    "be",    "found",  "Machine", "chest",  "Crop",  "harvest", "season",  "day",  "for",
    "with",  "your",   "friends", "on",     "Mod",   "loaded",  "version", "{0}",  "of"};
// The empty entry becomes a pair of quotes with nothing between them, and "\\n" is a backslash and
// n as C# source writes them.
constexpr std::string_view kCommon[] = {"OK", "Cancel", "", "Yes", "No", "Name", "\\n", "{0}"};
constexpr std::string_view kHan =
    "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过"
    "子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体"
    "制机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内"
    "数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通并提"
    "直题程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别"
    "手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东";

class Generator {
 public:
  // The characters are converted to the code page once, so Chinese can cut them out two bytes at a
  // time.
  explicit Generator(std::uint32_t seed) : rng_(seed), han_(Utf8ToAnsi(kHan)) {}

  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
  // Draws 0 to 99, so Percent(30) is true for the 30 values 0 to 29.
  bool Percent(std::size_t p) { return Below(100) < p; }

  Text English(std::size_t words) {
    Text text;
    for (std::size_t i = 0; i < words; ++i) {
      if (i > 0)
        text += ' ';
      text += kWords[Below(std::size(kWords))];
    }
    if (Percent(30))
      text += '.';
    return text;
  }

  // Two-byte characters of the code page.
  Text Chinese(std::size_t characters) {
    Text text;
    for (std::size_t i = 0; i < characters; ++i)
      text += han_.substr(2 * Below(han_.size() / 2), 2);
    return text;
  }

  Text String() {
    // Draws 0 to 14 give a common string (15%), 15 to 59 English (45%), and 60 to 99 Chinese
    // (40%).
    const std::size_t kind = Below(100);
    if (kind < 15)
      return Text(kCommon[Below(std::size(kCommon))]);
    if (kind < 60)
      return English(1 + Below(8));
    Text text = Chinese(2 + Below(14));
    if (Percent(20))
      text += Utf8ToAnsi("：") + std::to_string(Below(1000));
    return text;
  }

 private:
  std::mt19937 rng_;
  Text han_;
};

Text Quoted(std::string_view s) {
  Text text;
  text.reserve(s.size() + 2);
  text.append("\"").append(s).append("\"");
  return text;
}

}  // namespace

Text GenerateModSource(std::size_t bytes, std::uint32_t seed) {
  Generator gen(seed);
  Text source;
  source.reserve(bytes + 4096);
  // Size is checked only between files, so the result can pass `bytes` by up to one file; the
  // reserve leaves room for that.
  for (std::size_t file = 0; source.size() < bytes; ++file) {
    const std::string f = std::to_string(file);
    source += "// ---- Mod" + f + "/Feature" + f + ".cs\r\n";
    source += "using System;\r\nusing System.Collections.Generic;\r\nusing UnityEngine;\r\n\r\n";
    source += "namespace Mod" + f + "\r\n{\r\n    public class Feature" + f +
              " : MonoBehaviour\r\n    {\r\n";
    // Each file gets 2 to 7 methods.
    for (std::size_t method = 0, methods = 2 + gen.Below(6); method < methods; ++method) {
      const std::string m = std::to_string(method);
      source += "        /// <summary>" + (gen.Percent(50) ? gen.English(6) : gen.Chinese(10)) +
                "</summary>\r\n";
      source +=
          "        private static readonly string Key" + m + " = " + Quoted(gen.String()) + ";\r\n";
      source += "        public void Update" + m + "(int value, List<Item> items)\r\n        {\r\n";
      source += "            if (value > " + std::to_string(gen.Below(500)) +
                " && items.Count != 0)\r\n            {\r\n";
      source +=
          "                foreach (var item in items)\r\n                    "
          "item.Refresh(value, this.Helper.Data);\r\n";
      source += "                Logger.Log(" + Quoted(gen.String()) + " + value);\r\n";
      source += "            }\r\n            else\r\n            {\r\n";
      source += "                var total = items.Sum(i => i.Stack * i.Price) / 2;\r\n";
      source += "                this.Monitor.VerboseLog(total, items.Count, value);\r\n";
      source += "                for (int i = 0; i < items.Count; i++)\r\n";
      source += "                    items[i].Quality = Math.Max(items[i].Quality, total % 4);\r\n";
      source += "                GUILayout.Label(" + Quoted(gen.String()) + ");\r\n";
      source += "            }\r\n";
      // About 2% of methods carry a comment holding the closing fix-up's bytes.
      if (gen.Percent(2))
        source += "            // [Tooltip(\"" + gen.Chinese(4) + ".\"\xA3\xA9)]\r\n";
      source += "        }\r\n\r\n";
    }
    source += "    }\r\n}\r\n";
  }
  return source;
}

std::vector<std::string_view> QuotedStrings(std::string_view source) {
  std::vector<std::string_view> strings;
  for (const SourceRange& range : QuotedStringRanges(source))
    strings.push_back(source.substr(range.begin + 1, range.end - range.begin - 2));
  return strings;
}

TranslationTable BuildTranslationTable(std::string_view source, std::size_t rows,
                                       std::uint32_t seed) {
  Generator gen(seed);
  const std::vector<std::string_view> strings = QuotedStrings(source);
  // Spread the rows over the whole source when it has more strings than rows are wanted.
  const double keep = rows == 0 ? 0.9 : std::min(1.0, 1.05 * double(rows) / double(strings.size()));
  TranslationTable table;
  double credit = 0;
  for (std::string_view s : strings) {
    if (rows != 0 && table.size() >= rows)
      break;
    // Credit grows by keep for each string and pays 1 per row, so keep 0.5 takes every other
    // string and 0.9 takes nine in ten.
    credit += keep;
    if (credit < 1)
      continue;  // dropped: needs no translation
    credit -= 1;
    Text find = Quoted(s);
    if (gen.Percent(5)) {
      for (char& c : find) {
        if (c >= 'a' && c <= 'z')
          c = static_cast<char>(c - 0x20);
      }
    }
    // A string of 8 bytes with Below(3) = 1 gets 1 + 16 / 4 = 5 characters, 10 bytes between the
    // quotes.
    table.push_back({std::move(find), Quoted(gen.Chinese(1 + s.size() * (1 + gen.Below(3)) / 4))});
    if (gen.Percent(3))
      table.push_back(table[gen.Below(table.size())]);
    if (gen.Percent(4))
      table.push_back({Quoted(gen.English(4) + " (removed)"), Quoted(gen.Chinese(3))});
  }
  // Repeats and extra rows added after the cap check can pass `rows`; the surplus is cut here.
  if (rows != 0 && table.size() > rows)
    table.resize(rows);
  return table;
}

}  // namespace zantrel::testing
