/*
 * Builds the findings for each row of a parsed translation list. CheckRows pairs each row with its
 * raw list line, its two read columns and, when the engine matched it, its landing in the source,
 * and hands that RowView to one check per kind. The landing decides which string syntax the source
 * opened the original with and whether the original sits as a lookup key, which the quote, escape
 * and code checks depend on. Rows that share a case-folded find are grouped before any check runs,
 * so the repeat check speaks once per group. Fixed wording is written as UTF-8 literals and
 * converted through Say.
 */
#include "checks/row_checks.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "checks/mark_difference.h"
#include "checks/unpaired.h"
#include "source_code/code_names.h"
#include "source_code/placeholders.h"
#include "source_code/quote_neighbours.h"
#include "source_code/source_language.h"
#include "source_code/string_escapes.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// Sentinel for FindGroup::reportOn until a row that translates is seen.
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// Saying it.

Text Say(std::string_view utf8) {
  // Message wording is converted here so it can be joined with the code-page text of the list and
  // the source.
  return Utf8ToAnsi(utf8);
}

// Text from the source or the list, cut to what a message line can show.
Text Shown(std::string_view ansi) {
  constexpr std::size_t kLongest = 40;
  if (ansi.size() <= kLongest)
    return Text(ansi);
  // Walks whole characters so a double-byte character is never split. For example, 39 ASCII bytes
  // followed by a two-byte character give next = 41 > 40, so the cut stays at 39.
  std::size_t end = 0;
  while (end < ansi.size()) {
    const std::size_t next = end + CodePageCharacterLength(ansi, end);
    if (next > kLongest)
      break;
    end = next;
  }
  // The ellipsis is added on top of the kept bytes, so a cut result runs a little past kLongest.
  return Text(ansi.substr(0, end)) + Say("…");
}

// A few items, blank-separated, and "等" for the rest. Each is shown whole: two long
// placeholders cut alike would hide what differs between them.
Text Listed(const std::vector<std::string_view>& items) {
  // With four items the text is the first three, blank-separated, followed by the converted " 等".
  constexpr std::size_t kShown = 3;
  Text text;
  for (std::size_t k = 0; k < items.size() && k < kShown; ++k) {
    if (k > 0)
      text += ' ';
    text += items[k];
  }
  if (items.size() > kShown)
    text += Say(" 等");
  return text;
}

// The full-width comma is added only once text is non-empty, so a single part comes back
// unchanged.
Text Joined(const std::vector<Text>& parts) {
  Text text;
  for (const Text& part : parts) {
    if (!text.empty())
      text += Say("，");
    text += part;
  }
  return text;
}

// The row as the list's line holds it.

std::string_view BlankName(std::string_view blanks) {
  // Precondition: blanks is non-empty (SpaceProblem's note checks this). Only its first character
  // names the run, and anything other than a space or a tab is called a full-width space.
  switch (blanks.front()) {
    case ' ':
      return "空格";
    case '\t':
      return "制表符";
    default:
      return "全角空格";
  }
}

// For each byte of the row (find, "---", replacement) the full-width mark of kListFolds the raw
// line had there, as 1 + its index, or 0; nothing when the line held none, or when folding it
// does not give the row.
std::vector<std::uint8_t> FoldedBytes(std::string_view rawLine, const TranslationRow& row) {
  // The raw line is folded again here; only when its folded text starts with the row's own find,
  // "---" and replacement do the folds line up byte for byte with the row.
  FoldedListLine folded = FoldListLine(rawLine);
  const Text rowText = ConcatText({row.find, "---", row.replacement});
  if (folded.folds.empty() || std::string_view(folded.text).substr(0, rowText.size()) != rowText)
    return {};
  // Folds past the row's text are dropped, so indexes run over exactly find, "---" and
  // replacement.
  folded.folds.resize(rowText.size());
  return folded.folds;
}

// Everything the per-kind checks read about one row. `row` refers into the table, and the views
// point into the list and the table, so a RowView lasts only for its turn of the loop in
// CheckRows.
struct RowView {
  const TranslationRow& row;
  std::string_view rawLine;
  Column find;
  Column translation;
  const RowLanding* landing = nullptr;  // when the row replaced something
  // Stays kEscaped unless CheckRows finds a landing for a quoted find and reads the syntax opened
  // just before its quote.
  StringSyntax syntax = StringSyntax::kEscaped;
  bool lookUpKey = false;
};

// The checks, one a kind.

std::optional<Text> QuoteProblem(const RowView& r) {
  // Unquoted columns are left to ShapeProblem. A quote is a problem only when the translation has
  // more string-ending quotes than its original.
  if (!r.find.quoted || !r.translation.quoted)
    return std::nullopt;
  const std::vector<std::size_t> before = EndingQuotes(r.find.contents, r.syntax);
  const std::vector<std::size_t> after = EndingQuotes(r.translation.contents, r.syntax);
  if (after.size() <= before.size())
    return std::nullopt;
  const std::vector<std::uint8_t> was = FoldedBytes(r.rawLine, r.row);
  if (!was.empty()) {
    // Where the translation's contents begin in the row's text: the find's bytes, the three bytes
    // of "---", then the contents' offset within the replacement. For a quoted find "Hello" (7
    // bytes) and contents one byte into the replacement, this is 7 + 3 + 1 = 11.
    const std::size_t contentsAt =
        r.row.find.size() + 3 +
        static_cast<std::size_t>(r.translation.contents.data() - r.row.replacement.data());
    // The first ending quote on a byte the parse folded from a full-width quote names that mark;
    // when none was folded, the general message follows.
    for (const std::size_t quote : after) {
      if (const std::uint8_t fold = was[contentsAt + quote]; fold != 0)
        return ConcatText(
            {Say("全角引号"), kListFolds[fold - 1].find, Say("被转换成英文双引号，会结束字符串")});
    }
  }
  return Say("译文中的双引号会提前结束字符串");
}

std::optional<Text> EscapeProblem(const RowView& r) {
  // Verbatim strings have no escapes, and a row with no backslash on either side has nothing to
  // compare.
  if (r.syntax == StringSyntax::kVerbatim ||
      (r.find.contents.find('\\') == std::string_view::npos &&
       r.translation.contents.find('\\') == std::string_view::npos))
    return std::nullopt;
  const Escapes before = FindEscapes(r.find.contents);
  const Escapes after = FindEscapes(r.translation.contents);
  // A string the extraction cut at an escaped quote ends in its backslash; without it, that
  // quote ends the string.
  if (r.translation.quoted && after.danglingBackslash != before.danglingBackslash)
    return Say(after.danglingBackslash
                   ? "译文末尾的反斜杠会转义结束的引号"
                   : "原文末尾的反斜杠转义了其后的引号，译文中没有了它，引号会结束字符串");
  // Escapes are compared by their texts through Unpaired, so their order may change but each must
  // appear as often in the translation.
  std::vector<std::string_view> beforeTexts;
  std::vector<std::string_view> afterTexts;
  for (const Escape& e : before.escapes)
    beforeTexts.push_back(e.text);
  for (const Escape& e : after.escapes)
    afterTexts.push_back(e.text);
  std::vector<std::string_view> missing;
  std::vector<std::string_view> extra;
  std::vector<std::string_view> unknown;
  for (const std::size_t k : Unpaired(beforeTexts, afterTexts))
    missing.push_back(beforeTexts[k]);
  for (const std::size_t k : Unpaired(afterTexts, beforeTexts)) {
    extra.push_back(afterTexts[k]);
    // k indexes afterTexts, which was filled from after.escapes in the same order, so it also
    // picks that escape's known flag.
    if (!after.escapes[k].known)
      unknown.push_back(afterTexts[k]);
  }
  // A lost escape outranks an unknown one. When both sides differ the message reads as a change:
  // losing \n and adding \t says \n became \t.
  if (!missing.empty() && !extra.empty())
    return ConcatText(
        {Say("原文的转义 "), Listed(missing), Say(" 在译文中变成了 "), Listed(extra)});
  if (!missing.empty())
    return ConcatText({Say("原文的转义 "), Listed(missing), Say(" 在译文中没有了")});
  if (!unknown.empty())
    return ConcatText({Say("译文中的 "), Listed(unknown), Say(" 不是有效的转义")});
  return std::nullopt;
}

std::string_view MarksNoun(const std::vector<Mark>& marks) {
  // Picks the noun by how many of the marks are tags: none, all, or some.
  const auto tags = static_cast<std::size_t>(std::count_if(
      marks.begin(), marks.end(), [](const Mark& m) { return m.kind == MarkKind::kTag; }));
  return tags == 0 ? "占位符" : tags == marks.size() ? "标签" : "占位符和标签";
}

std::vector<std::string_view> MarkTexts(const std::vector<Mark>& marks) {
  std::vector<std::string_view> texts;
  for (const Mark& mark : marks)
    texts.push_back(mark.text);
  return texts;
}

std::optional<Text> PlaceholderProblem(const RowView& r) {
  // Most rows hold no mark at all; a look at their bytes settles it.
  const auto mayHoldMarks = [](std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
      return c == '{' || c == '}' || c == '%' || c == '<' || c == '\xA3';  // A3: full-width
    });
  };
  // Both sides are looked at, since an original with marks against a translation with none must
  // still be compared.
  if (!mayHoldMarks(r.find.contents) && !mayHoldMarks(r.translation.contents))
    return std::nullopt;
  const MarkDifference d = CompareMarks(r.find.contents, r.translation.contents);
  if (d.empty())
    return std::nullopt;
  // Reordering is only set when nothing is missing or extra, so this message stands alone; it
  // lists the original's printf conversions in their original order.
  if (d.reordered) {
    std::vector<std::string_view> inOrder;
    for (const Mark& mark : FindMarks(r.find.contents)) {
      if (mark.kind == MarkKind::kPrintf)
        inOrder.push_back(mark.text);
    }
    return ConcatText({Say("占位符 "), Listed(inOrder), Say(" 在译文中的顺序变了")});
  }
  std::vector<Text> parts;
  // Marks with look-alikes stay in `missing`, so the plain loss is named only when some missing
  // mark has none. A single missing {0} written as its full-width form gives sizes 1 and 1, and
  // only the look-alike part is said.
  if (d.missing.size() > d.lookAlikes.size())
    parts.push_back(ConcatText({Say("原文的"), Say(MarksNoun(d.missing)), " ",
                                Listed(MarkTexts(d.missing)), Say(" 在译文中没有了")}));
  if (!d.lookAlikes.empty())
    parts.push_back(
        ConcatText({Listed(d.lookAlikes), Say(" 是全角字符，不是"), Say(MarksNoun(d.missing))}));
  if (!d.extra.empty())
    parts.push_back(ConcatText({Say("译文多出 "), Listed(MarkTexts(d.extra))}));
  return Joined(parts);
}

std::string_view NameKindNoun(NameKind kind) {
  switch (kind) {
    case NameKind::kType:
      return "类型";
    case NameKind::kMethod:
      return "方法";
    case NameKind::kFunction:
      return "函数";
    case NameKind::kField:
      return "变量";
    case NameKind::kProperty:
      return "属性";
    case NameKind::kEnumMember:
      return "枚举成员";
    case NameKind::kTableField:
      return "字段";
  }
  // Reached only for a value outside the listed kinds, leaving an empty noun in the message.
  return {};
}

std::optional<Text> CodeProblem(const RowView& r, const DeclaredNames& names) {
  // A lookup key is reported before any name check; CheckRows sets it only for matched, quoted
  // rows.
  if (r.lookUpKey)
    return Say("原文在源码中是查找用的键（前面是 [）");
  const std::string_view contents = r.find.contents;
  // An enum member's name comes first, and the message names the enum that declares it.
  if (const std::string_view declared = names.EnumOf(contents); !declared.empty())
    return ConcatText({Say("原文是源码中 enum "), Shown(declared), Say(" 声明的名字")});
  // A variable's name says little (a local `cancel` leaves the label "cancel" text), and a word as
  // text writes it may be a label that a method shares.
  if (const std::optional<NameKind> kind = names.KindOf(contents);
      kind && *kind != NameKind::kField && !IsPlainWord(contents))
    return ConcatText({Say("原文是源码中声明的"), Say(NameKindNoun(*kind)), Say("名")});
  // When no declared name applies, the contents' shape alone decides; plain words give nothing.
  switch (ShapeOfContents(contents, r.syntax)) {
    case CodeShape::kFileName:
      return ConcatText({Say("原文 "), Shown(contents), Say(" 是文件名")});
    case CodeShape::kPath:
      return ConcatText({Say("原文 "), Shown(contents), Say(" 是文件路径")});
    case CodeShape::kName:
      return ConcatText({Say("原文 "), Shown(contents), Say(" 像是代码中的名字")});
    case CodeShape::kWords:
      break;
  }
  return std::nullopt;
}

std::optional<Text> ShapeProblem(const RowView& r, std::size_t separators) {
  // Tested from the most broken shape down, so a row gets one message: a second "---", then an
  // empty find, quotes missing on both sides, on the find, an empty translation, and last an
  // unquoted translation.
  if (separators > 1)
    return Say("这一行有不止一个 ---，原文或译文被切开了");
  if (r.find.trimmed.empty())
    return Say("这一行没有原文");
  if (!r.find.quoted && !r.translation.quoted)
    return Say("这一行不是一个带引号的字符串，会替换任何位置的文字");
  if (!r.find.quoted)
    return Say("原文不是一个带引号的字符串，会替换任何位置的文字");
  if (r.translation.trimmed.empty())
    return Say("这一行没有译文");
  if (!r.translation.quoted)
    return Say("译文不是一个带引号的字符串");
  return std::nullopt;
}

// Blanks are only reported outside a quoted column's quotes, so an unquoted column gives none
// here.
std::optional<Text> SpaceProblem(const RowView& r) {
  std::vector<Text> parts;
  const auto note = [&parts](std::string_view blanks, std::string_view where) {
    if (!blanks.empty())
      parts.push_back(Say(ConcatText({where, BlankName(blanks)})));
  };
  if (r.find.quoted) {
    note(r.find.lead, "原文的引号前有");
    note(r.find.trail, "原文的引号和 --- 之间有");
  }
  if (r.translation.quoted) {
    note(r.translation.lead, "--- 和译文的引号之间有");
    note(r.translation.trail, "译文的引号后有");
  }
  if (parts.empty())
    return std::nullopt;
  return Joined(parts);
}

std::optional<Text> UnmatchedProblem(const RowView& r) {
  const Text nothing = Say("这一行没有替换任何内容");
  // Only the find's bytes are searched: a fold there means the parse changed the original from
  // what the source holds. The first folded byte names the mark and what it became.
  const std::vector<std::uint8_t> was = FoldedBytes(r.rawLine, r.row);
  for (std::size_t k = 0; k < was.size() && k < r.row.find.size(); ++k) {
    if (was[k] != 0)
      return ConcatText({nothing, Say("：原文中的全角 "), kListFolds[was[k] - 1].find,
                         Say(" 被换成了 "), kListFolds[was[k] - 1].replacement});
  }
  return nothing;
}

// The rows that share a find, letter case aside: together they can translate as many of its
// occurrences as they are.
struct FindGroup {
  // Counts every row with this case-folded find, kept rows included.
  std::size_t rows = 0;
  std::size_t reportOn = kNoRow;  // the first row that translates
};

}  // namespace

bool BreaksTheCode(CheckKind kind) {
  // The first five kinds are warnings; the rest fall through to false.
  switch (kind) {
    case CheckKind::kQuote:
    case CheckKind::kEscape:
    case CheckKind::kPlaceholder:
    case CheckKind::kCode:
    case CheckKind::kShape:
      return true;
    case CheckKind::kSpace:
    case CheckKind::kRepeat:
    case CheckKind::kCase:
    case CheckKind::kUnmatched:
      break;
  }
  return false;
}

std::string_view CheckKindWord(CheckKind kind) {
  switch (kind) {
    case CheckKind::kQuote:
      return "quote";
    case CheckKind::kEscape:
      return "escape";
    case CheckKind::kPlaceholder:
      return "placeholder";
    case CheckKind::kCode:
      return "code";
    case CheckKind::kShape:
      return "shape";
    case CheckKind::kSpace:
      return "space";
    case CheckKind::kRepeat:
      return "repeat";
    case CheckKind::kCase:
      return "case";
    case CheckKind::kUnmatched:
      return "unmatched";
  }
  return {};
}

std::vector<Finding> CheckRows(std::string_view list, const TranslationTable& table,
                               const Translation& translation, std::string_view source) {
  // Rows number their lines from 1, so row.line - 1 indexes this vector.
  const std::vector<std::string_view> lines = ListLines(list);
  // Landings are used only when the engine recorded them for exactly this table; without them the
  // case, repeat and unmatched checks stay silent and no row has a landing to read.
  const bool landed =
      translation.landings.size() == table.size() && translation.rowMatched.size() == table.size();
  const DeclaredNames names(source, LanguageOfText(source));

  // Grouping runs before the checks so the repeat check knows each group's row count and first
  // translating row, wherever that row falls.
  std::unordered_map<Text, FindGroup> groups;
  std::vector<const FindGroup*> groupOf(table.size(), nullptr);
  for (std::size_t k = 0; k < table.size(); ++k) {
    const TranslationRow& row = table[k];
    if (row.find.empty())
      continue;
    // Keyed on the case-folded find, so "Yes" and "YES" share one group.
    FindGroup& group = groups[CaseFolded(row.find)];
    ++group.rows;
    // A kept row still adds to rows but is never the one reported on: for "Yes"---"Yes" then
    // "Yes"---"是", the report goes on the second row.
    if (group.reportOn == kNoRow && !KeptAsItIs(row))
      group.reportOn = k;
    // Pointers to an unordered_map's elements stay valid as it grows, since rehashing does not
    // move them.
    groupOf[k] = &group;
  }

  std::vector<Finding> findings;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const TranslationRow& row = table[k];
    // An empty optional adds nothing, so a check returns nullopt to say nothing; each check runs
    // at most once per row, giving at most one finding of each kind.
    const auto add = [&findings, &row](CheckKind kind, std::optional<Text> explanation) {
      if (explanation)
        findings.push_back({row.line, kind, std::move(*explanation)});
    };
    RowView r{row,
              row.line >= 1 && row.line <= lines.size() ? lines[row.line - 1] : std::string_view{},
              ReadColumn(row.find),
              ReadColumn(row.replacement),
              nullptr,
              StringSyntax::kEscaped,
              false};
    const bool matched = landed && translation.rowMatched[k];
    if (matched)
      r.landing = &translation.landings[k];
    // A kept row skips every other check; only its case can still differ from how the source
    // spells it.
    if (KeptAsItIs(row)) {
      if (matched && r.landing->replaced != row.find)
        add(CheckKind::kCase, ConcatText({Say("源码中写作 "), Shown(r.landing->replaced)}));
      continue;
    }
    // Only a matched, quoted find has a landing whose surrounding text shows where its string
    // opens and closes.
    if (matched && r.find.quoted) {
      Text beforeQuote = r.landing->before;
      // beforeQuote is the source up to the opening quote: the landing's before plus the replaced
      // text's first lead-sized bytes, so SyntaxOpenedBy sees prefixes such as @ or $@ right
      // before the quote.
      beforeQuote += std::string_view(r.landing->replaced).substr(0, r.find.lead.size());
      r.syntax = SyntaxOpenedBy(beforeQuote);
      const std::string_view replaced = r.landing->replaced;
      // afterQuote starts right after the closing quote: the replaced text's last trail-sized
      // bytes, then the landing's after.
      const Text afterQuote =
          ConcatText({replaced.substr(replaced.size() - r.find.trail.size()), r.landing->after});
      r.lookUpKey =
          IsLookUpKey(beforeQuote, afterQuote) && !names.IsLocaleTable(TableOfKey(beforeQuote));
    }
    // Counted on the raw line, which still holds every "---" the row had.
    const std::size_t separators = CutListLine(r.rawLine).separators;
    // A row cut at a second "---" holds pieces of its columns: only its shape says anything.
    const bool whole = separators <= 1;

    if (whole) {
      add(CheckKind::kQuote, QuoteProblem(r));
      add(CheckKind::kEscape, EscapeProblem(r));
      add(CheckKind::kPlaceholder, PlaceholderProblem(r));
      add(CheckKind::kCode, CodeProblem(r, names));
    }
    // The shape check runs on every row, whole or not, and sits between the others so findings
    // keep CheckKind's order.
    add(CheckKind::kShape, ShapeProblem(r, separators));
    if (whole)
      add(CheckKind::kSpace, SpaceProblem(r));
    const FindGroup* group = groupOf[k];
    // Only the group's reporting row speaks, and only when the source holds more occurrences than
    // the group has rows: three "Yes" in the source against one row reads 3 against 1.
    if (landed && group != nullptr && group->reportOn == k &&
        translation.landings[k].occurrences > group->rows)
      add(CheckKind::kRepeat,
          ConcatText({Say("原文在源码中出现 "), std::to_string(translation.landings[k].occurrences),
                      Say(" 次，翻译文本只有 "), std::to_string(group->rows), Say(" 行")}));
    // A landing whose replaced text differs from the find, like "OFF" for "Off", is reported as a
    // case match.
    if (matched && r.landing->replaced != row.find)
      add(CheckKind::kCase, ConcatText({Say("源码中写作 "), Shown(r.landing->replaced)}));
    // With landings known, a row the engine did not match replaced nothing; kept rows never reach
    // this.
    if (landed && !matched)
      add(CheckKind::kUnmatched, UnmatchedProblem(r));
  }
  return findings;
}

}  // namespace zantrel
