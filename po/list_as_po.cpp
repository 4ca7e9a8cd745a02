/*
 * Turns a translation list and the source it translates into PO text, and turns such text back
 * into the list. ListToPo splits the list into lines and makes an entry of each line shaped like a
 * row. Each entry refers to the source line of the quoted string its row replaced. Every other
 * line, the encoding and the line breaks travel in translator comments. It then appends one entry
 * per string still to translate, followed by the obsolete ones. PoToList reads those comments back
 * and joins rows and carried lines in their first order and breaks, so both directions must agree
 * on the comment words and the name tables below.
 */
#include "po/list_as_po.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "localise/extract_quoted_strings.h"
#include "localise/localisation_report.h"
#include "localise/translation_engine.h"
#include "text/code_page.h"

namespace zantrel {
namespace {

// The comments that carry the list, each a word the reader looks for, then its value. The first
// explains them to the translator who opens the file.
constexpr std::string_view kExplanation =
    "以下 zantrel- 注释保存翻译文本中条目以外的内容，from-po 靠它们还原翻译文本，请保留。";
constexpr std::string_view kFormWord = "zantrel-list: ";    // encoding, line break, final break
constexpr std::string_view kLineWord = "zantrel-line";      // a line before the entry
constexpr std::string_view kEndWord = "zantrel-end";        // a line after the list's last row
constexpr std::string_view kBreakWord = "zantrel-break: ";  // the entry's own line break

// Break bytes and the names written for them in comments; BreakName and BreakNamed search this
// table in opposite directions, and an unknown break gives an empty name or nullopt.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kBreaks{{
    {"\r\n", "crlf"},
    {"\n", "lf"},
    {"\r", "cr"},
}};

// A list with no encoding, or one not in this table, is written as kNoEncoding, which PoToList
// matches to nothing and so reads back as no encoding.
constexpr std::array<std::pair<FileEncoding, std::string_view>, 5> kEncodings{{
    {FileEncoding::kUtf8, "utf-8"},
    {FileEncoding::kUtf8WithMark, "utf-8-bom"},
    {FileEncoding::kUtf16Le, "utf-16le"},
    {FileEncoding::kUtf16Be, "utf-16be"},
    {FileEncoding::kCodePage, "gb18030"},
}};
constexpr std::string_view kNoEncoding = "none";

std::string_view BreakName(std::string_view lineBreak) {
  for (const auto& [bytes, name] : kBreaks) {
    if (bytes == lineBreak)
      return name;
  }
  return {};
}

std::optional<std::string_view> BreakNamed(std::string_view name) {
  for (const auto& [bytes, known] : kBreaks) {
    if (known == name)
      return bytes;
  }
  return std::nullopt;
}

struct ListLine {
  std::string_view text;
  std::string_view lineBreak;  // empty for the last line of a list without a final one
};

// The list's lines with their line breaks; a list that ends in a line break has no empty line
// after it here.
std::vector<ListLine> LinesOf(std::string_view list, bool& finalBreak) {
  // Each line's break is the bytes between its end and the next line's start, found from pointer
  // offsets into list, so the views ListLines returns must point into list itself; the last line's
  // break runs to the list's end.
  const std::vector<std::string_view> lines = ListLines(list);
  std::vector<ListLine> withBreaks;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::size_t end =
        static_cast<std::size_t>(lines[k].data() - list.data()) + lines[k].size();
    const std::size_t next = k + 1 < lines.size()
                                 ? static_cast<std::size_t>(lines[k + 1].data() - list.data())
                                 : list.size();
    withBreaks.push_back({lines[k], list.substr(end, next - end)});
  }
  // Example: "a\r\nb\r\n" gives lines a, b and an empty one; the empty one is dropped and
  // finalBreak set, so the last kept line's break is the final one. Requiring more than one line
  // keeps a list that is a single empty line.
  finalBreak = withBreaks.size() > 1 && withBreaks.back().text.empty();
  if (finalBreak)
    withBreaks.pop_back();
  return withBreaks;
}

// The two texts of a line that is exactly "text"---"text", neither empty (an empty original is the
// header, an empty translation no row) nor holding a quote or "---".
std::optional<std::pair<std::string_view, std::string_view>> EntryTexts(std::string_view line) {
  // Example: for "Open"---"开" in code page bytes, 13 long, the separator is found at 5, the
  // original is bytes 1 to 4, and the translation is the 2 bytes from 10 up to the closing quote.
  if (line.size() < 7 || line.front() != '"' || line.back() != '"')
    return std::nullopt;
  // The search starts at 1 so the opening quote cannot begin the separator; a line ending right
  // after the separator has no translation and is refused.
  const std::size_t separator = line.find("\"---\"", 1);
  if (separator == std::string_view::npos || separator + 5 >= line.size())
    return std::nullopt;
  const std::string_view original = line.substr(1, separator - 1);
  const std::string_view translation = line.substr(separator + 5, line.size() - separator - 6);
  // Refusing these mirrors WhyNoRow, so that every line made an entry here is written back by
  // PoToList as the same row.
  for (const std::string_view text : {original, translation}) {
    if (text.empty() || text.find('"') != std::string_view::npos ||
        text.find("---") != std::string_view::npos)
      return std::nullopt;
  }
  return std::pair{original, translation};
}

// A lead byte that CodePageCharacterLength measures as one byte long is a character cut short,
// which the UTF-8 file could not hold; a lead byte as a text's last byte is one such case.
bool HoldsNonCharacter(std::string_view text) {
  for (std::size_t p = 0; p < text.size();) {
    const std::size_t length = CodePageCharacterLength(text, p);
    if (length == 1 && IsLeadByte(text[p]))
      return true;
    p += length;
  }
  return false;
}

// Spaces, tabs and the two-byte code page character A1 A1 count as blank; a blank carried line is
// kept but not reported in ListAsPo::carried.
bool Blank(std::string_view line) {
  while (!line.empty()) {
    if (line.front() == ' ' || line.front() == '\t')
      line.remove_prefix(1);
    else if (line.starts_with("\xA1\xA1"))
      line.remove_prefix(2);
    else
      return false;
  }
  return true;
}

// A CR as the very last byte also counts as lone, as no LF follows it.
bool HasLoneCr(std::string_view source) {
  for (std::size_t at = source.find('\r'); at != std::string_view::npos;
       at = source.find('\r', at + 1)) {
    if (at + 1 == source.size() || source[at + 1] != '\n')
      return true;
  }
  return false;
}

// Where each line of the source starts, for the references.
class SourceLines {
 public:
  explicit SourceLines(std::string_view source) {
    m_starts.push_back(0);
    // Most sources end their lines in LF or CR LF: their line starts are after each LF, which
    // memchr finds at its own speed.
    if (!HasLoneCr(source)) {
      for (const char *at = source.data(), *end = source.data() + source.size();
           (at = static_cast<const char*>(
                std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr;)
        m_starts.push_back(static_cast<std::size_t>(++at - source.data()));
      return;
    }
    // With any lone CR present, both LF and lone CR end a line, while the CR of a CR LF is passed
    // over so the pair ends only one line.
    for (std::size_t p = 0; p < source.size(); ++p) {
      if (source[p] == '\n' ||
          (source[p] == '\r' && (p + 1 == source.size() || source[p + 1] != '\n')))
        m_starts.push_back(p + 1);
    }
  }
  // The line is 1-based: the count of starts at or before offset. Example: with starts {0, 13},
  // offset 4 gives 1 and offset 13 gives 2.
  [[nodiscard]] std::size_t LineOf(std::size_t offset) const {
    return static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), offset) -
                                    m_starts.begin());
  }

 private:
  std::vector<std::size_t> m_starts;
};

// Example: word zantrel-line, text x and break lf give zantrel-line lf: "x"; an empty breakName
// leaves the name out, which the reader takes as the default break.
std::string CarriedLine(std::string_view word, std::string_view text, std::string_view breakName) {
  std::string comment(word);
  if (!breakName.empty())
    comment += " " + std::string(breakName);
  return comment + ": " + QuotedPoString(AnsiToUtf8(text));
}

PoEntry Header(const PoSource& source, const std::vector<std::string>& comments) {
  // Only the part after the last '/' names the project; a backslash does not split the name here.
  std::string_view name = source.name;
  if (const std::size_t slash = name.find_last_of('/'); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  // Both header dates take source.date as given.
  const std::string date(source.date);
  PoEntry header;
  header.translatorComments = comments;
  header.translations.push_back("Project-Id-Version: " + std::string(name) +
                                "\n"
                                "POT-Creation-Date: " +
                                date +
                                "\n"
                                "PO-Revision-Date: " +
                                date +
                                "\n"
                                "Last-Translator: \n"
                                "Language-Team: \n"
                                "Language: zh_CN\n"
                                "MIME-Version: 1.0\n"
                                "Content-Type: text/plain; charset=UTF-8\n"
                                "Content-Transfer-Encoding: 8bit\n"
                                "X-Generator: Zantrel\n");
  return header;
}

// Gives each original met again a context of its own, "2", "3", …, as the format wants every entry
// unique; and lists each string to translate once. Originals are keys in the code page, which
// crosses to UTF-8 one to one.
class UniqueIds {
 public:
  // The map is keyed by code page text, so a later string key and an earlier row key with the same
  // bytes share one count.
  explicit UniqueIds(std::size_t expected) { m_seen.reserve(expected); }

  struct Naming {
    bool wanted;                         // false for a string to translate that has its entry
    std::optional<std::string> context;  // none for the original's first entry
  };
  // A string to translate met again is not wanted and does not raise the count, so rows, then
  // strings, then obsolete entries share one numbering. Example: two Open rows get no context and
  // "2", the first Open left to translate gets "3", and later Opens are dropped.
  [[nodiscard]] Naming Next(std::string_view original, bool toTranslate) {
    Seen& seen = m_seen[Text(original)];
    if (toTranslate && seen.toTranslate)
      return {false, std::nullopt};
    seen.toTranslate = seen.toTranslate || toTranslate;
    return {true, ++seen.count > 1 ? std::optional(std::to_string(seen.count)) : std::nullopt};
  }

 private:
  struct Seen {
    std::size_t count = 0;
    bool toTranslate = false;
  };
  std::unordered_map<Text, Seen> m_seen;
};

}  // namespace

Result<ListAsPo> ListToPo(const PoSource& source, const std::optional<PoList>& list,
                          const std::vector<CarriedTranslation>& proposals,
                          const std::vector<CarriedTranslation>& obsolete) {
  ListAsPo po;
  std::vector<PoEntry> rows;  // after the header, once its comments are known
  std::vector<std::string> headerComments;
  UniqueIds ids(list ? list->table.size() : 0);
  // Built once over the source, so each reference is a binary search over line starts.
  const SourceLines sourceLines(source.text);
  const auto reference = [&](std::size_t offset) {
    return std::string(source.name) + ":" + std::to_string(sourceLines.LineOf(offset));
  };

  std::vector<Text> strings;
  std::vector<std::size_t> stringsAt;
  if (list) {
    bool finalBreak = false;
    const std::vector<ListLine> lines = LinesOf(list->text, finalBreak);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // The check runs before anything is written, so a refused list yields no file; the reported
      // line is 1-based.
      if (HoldsNonCharacter(lines[k].text))
        return Failure(Problem::kListRejected, {}, k + 1);
    }
    // The first line's break is the default that lines are written without naming; a one-line list
    // with no break falls back to CR LF, the same default PoToList uses.
    const std::string_view defaultBreak =
        lines.front().lineBreak.empty() ? "\r\n" : lines.front().lineBreak;
    const auto encoding = std::find_if(kEncodings.begin(), kEncodings.end(),
                                       [&](const auto& e) { return list->encoding == e.first; });
    // Example form comment: zantrel-list: utf-8 crlf no-final.
    headerComments = {
        std::string(kExplanation),
        std::string(kFormWord) +
            std::string(encoding == kEncodings.end() ? kNoEncoding : encoding->second) + " " +
            std::string(BreakName(defaultBreak)) + (finalBreak ? " final" : " no-final")};

    // The source's quoted strings that a row replaced, by the text its find matches, in order.
    const Translation applied = TranslateSourceWithMatches(source.text, list->table);
    const std::vector<SourceRange> quotedStrings = QuotedStringRanges(source.text);
    std::unordered_map<Text, std::deque<std::size_t>> replaced;
    {
      // Untouched ranges and quoted strings are both walked in source order with one cursor. A
      // quoted string lying inside an untouched range was left as it was; any other was replaced,
      // and its offset is filed under its case-folded contents with the quotes stripped.
      auto gap = applied.untouched.begin();
      for (const SourceRange& quoted : quotedStrings) {
        while (gap != applied.untouched.end() && gap->end < quoted.end)
          ++gap;
        if (gap != applied.untouched.end() && gap->begin <= quoted.begin)
          continue;
        replaced[CaseFolded(source.text.substr(quoted.begin + 1, quoted.end - quoted.begin - 2))]
            .push_back(quoted.begin);
      }
    }
    std::vector<std::optional<std::size_t>> rowAt(list->table.size());
    // rowAt gives a matched row the offset of the string it replaced; rowOfLine maps a 0-based
    // list line to its row, with table.size() meaning none.
    std::vector<std::size_t> rowOfLine(lines.size() + 1, list->table.size());
    for (std::size_t k = 0; k < list->table.size(); ++k) {
      const TranslationRow& row = list->table[k];
      if (row.line <= lines.size())
        rowOfLine[row.line - 1] = k;
      if (!applied.rowMatched[k])
        continue;
      auto at = replaced.find(CaseFolded(ReadColumn(row.find).contents));
      if (at != replaced.end() && !at->second.empty()) {
        rowAt[k] = at->second.front();
        at->second.pop_front();
      }
    }

    std::vector<std::string> carried;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const ListLine& line = lines[k];
      const bool last = k + 1 == lines.size();
      // A line ending in the default break, or the last line of a list with no final break,
      // records no name; any other line names its break on its entry or its carried comment.
      const std::string_view breakName =
          line.lineBreak == defaultBreak || (last && !finalBreak) ? "" : BreakName(line.lineBreak);
      const auto texts = EntryTexts(line.text);
      // A line that is no row waits in carried until the next row's entry takes it or, after the
      // last row, the header does.
      if (!texts) {
        carried.push_back(CarriedLine(kLineWord, line.text, breakName));
        if (!Blank(line.text))
          po.carried.push_back(k + 1);
        continue;
      }
      PoEntry entry;
      entry.translatorComments = std::move(carried);
      carried.clear();
      if (!breakName.empty())
        entry.translatorComments.push_back(std::string(kBreakWord) + std::string(breakName));
      const std::size_t row = rowOfLine[k];
      // A row that replaced nothing, or a row-shaped line the table holds no row for, gets an
      // extracted comment in place of a reference.
      if (row < rowAt.size() && rowAt[row])
        entry.references.push_back(reference(*rowAt[row]));
      else
        entry.extractedComments.emplace_back("这一行在源码中没有可替换的字符串");
      entry.id = AnsiToUtf8(texts->first);
      entry.translations.push_back(AnsiToUtf8(texts->second));
      // Rows are always wanted; a repeated original only gets a context.
      entry.context = ids.Next(texts->first, false).context;
      rows.push_back(std::move(entry));
    }
    // What follows the last row rides on the header, and comes back at the list's end.
    for (std::string& line : carried)
      headerComments.push_back(std::string(kEndWord) + line.substr(kLineWord.size()));

    // The report gives what the list leaves to translate, with each string's offset for its
    // reference.
    LocalisationReport report = ReportLocalisation(list->table, applied.rowMatched, source.text,
                                                   applied.untouched, quotedStrings);
    strings = std::move(report.untranslated);
    stringsAt = std::move(report.untranslatedAt);
  } else {
    // Without a list every quoted string, stripped of its quotes, is a string to translate; ids
    // drops repeats below.
    for (const SourceRange& quoted : QuotedStringRanges(source.text)) {
      strings.emplace_back(source.text.substr(quoted.begin + 1, quoted.end - quoted.begin - 2));
      stringsAt.push_back(quoted.begin);
    }
  }
  // The header comes first in the file but is written only now, after the tail lines have joined
  // its comments.
  AppendPoEntry(po.file, Header(source, headerComments));
  for (const PoEntry& row : rows)
    AppendPoEntry(po.file, row);

  // Keyed by the new string; emplace ignores a second proposal for the same string.
  std::unordered_map<Text, const CarriedTranslation*> proposed;
  for (const CarriedTranslation& proposal : proposals)
    proposed.emplace(proposal.string, &proposal);
  // One entry, written at once and filled again: hundreds of thousands of strings to translate
  // need not each be held as an entry.
  PoEntry entry;
  entry.references.resize(1);
  entry.translations.resize(1);
  for (std::size_t k = 0; k < strings.size(); ++k) {
    const Text& string = strings[k];
    // A string the file cannot hold as UTF-8, or a list as one line, is left to the list.
    if (string.empty() || string.find_first_of("\r\n") != Text::npos || HoldsNonCharacter(string))
      continue;
    UniqueIds::Naming naming = ids.Next(string, true);
    if (!naming.wanted)
      continue;
    // Every field a proposal sets is reset on each turn; otherwise a fuzzy flag, previous msgid or
    // translation would carry into the next entry.
    entry.context = std::move(naming.context);
    entry.references.front() = reference(stringsAt[k]);
    entry.id = AnsiToUtf8(string);
    entry.flags.clear();
    entry.previousId.reset();
    entry.translations.front().clear();
    if (const auto proposal = proposed.find(string); proposal != proposed.end()) {
      entry.flags.emplace_back("fuzzy");
      // A proposal with no previous string gets an empty previous msgid.
      entry.previousId = AnsiToUtf8(proposal->second->previous.value_or(Text()));
      entry.translations.front() = AnsiToUtf8(proposal->second->translation);
    }
    AppendPoEntry(po.file, entry);
  }
  // Obsolete entries go last and take contexts from the same ids, so one whose original matches a
  // live entry is still unique.
  for (const CarriedTranslation& stale : obsolete) {
    PoEntry gone;
    gone.obsolete = true;
    gone.id = AnsiToUtf8(stale.string);
    gone.translations.push_back(AnsiToUtf8(stale.translation));
    gone.context = ids.Next(stale.string, false).context;
    AppendPoEntry(po.file, gone);
  }
  return po;
}

std::string PoDate(std::int64_t seconds) {
  using namespace std::chrono;
  // Flooring to days keeps the date right for times before 1970. Example: 86400 * 365 + 3600 + 120
  // is day 365, 1971-01-01, plus 01:02.
  const sys_seconds time{std::chrono::seconds(seconds)};
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(time - day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld+0000",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<long long>(clock.hours().count()),
                static_cast<long long>(clock.minutes().count()));
  return text;
}

namespace {

// A carried line: its text and its line break's name, if the comment is one.
std::optional<std::pair<Text, std::string_view>> CarriedLineIn(std::string_view comment,
                                                               std::string_view word) {
  // Accepts word: "text" or word name: "text", where the name runs from the space to the first
  // colon; the rest must be exactly one PO-quoted string. The returned name views comment and
  // lives only as long as that string.
  if (!comment.starts_with(word))
    return std::nullopt;
  comment.remove_prefix(word.size());
  std::string_view breakName;
  if (comment.starts_with(' ')) {
    const std::size_t colon = comment.find(':');
    if (colon == std::string_view::npos)
      return std::nullopt;
    breakName = comment.substr(1, colon - 1);
    comment.remove_prefix(colon);
  }
  if (!comment.starts_with(": "))
    return std::nullopt;
  std::optional<UnquotedPoString> text = UnquotePoString(comment.substr(2));
  if (!text || !text->rest.empty())
    return std::nullopt;
  return std::pair{Utf8ToAnsi(text->text), breakName};
}

std::string_view WhyNoRow(const PoEntry& entry) {
  // Gives the first reason, in this order, that an entry cannot be one row, or an empty view if it
  // can be. A quote in the translation is no reason here: that row is written and only noted. At
  // least one translation must exist.
  const std::string_view translation = entry.translations.front();
  if (entry.pluralId)
    return "复数形式的条目，翻译文本的一行放不下";
  if (entry.id.find_first_of("\r\n") != std::string::npos ||
      translation.find_first_of("\r\n") != std::string_view::npos)
    return "原文或译文中有换行，翻译文本的一行放不下";
  if (entry.id.find("---") != std::string::npos ||
      translation.find("---") != std::string_view::npos)
    return "原文或译文中有 ---，翻译文本会在那里分列";
  if (entry.id.find('"') != std::string::npos)
    return "原文中有双引号，翻译文本的行找不到它";
  if (entry.id.empty())
    return "原文是空的，翻译文本的行不会替换任何内容";
  return {};
}

}  // namespace

PoAsList PoToList(const std::vector<PoEntry>& entries, bool fuzzy) {
  PoAsList result;
  std::string_view defaultBreak = "\r\n";
  bool finalBreak = false;
  std::vector<std::pair<Text, std::string_view>> tail;
  // Only the first header entry supplies the form and the tail lines; any later header entry is
  // skipped below.
  const auto header = std::find_if(entries.begin(), entries.end(),
                                   [](const PoEntry& entry) { return entry.Header(); });
  if (header != entries.end()) {
    for (const std::string& comment : header->translatorComments) {
      // A form comment that is not exactly three words is ignored. An encoding name outside
      // kEncodings, such as none, leaves encoding empty, an unknown break name falls back to CR
      // LF, and any third word but final means no final break.
      if (comment.starts_with(kFormWord)) {
        const std::vector<Text> words = SplitText(comment.substr(kFormWord.size()), " ");
        if (words.size() != 3)
          continue;
        result.carried = true;
        for (const auto& [encoding, name] : kEncodings) {
          if (words[0] == name)
            result.encoding = encoding;
        }
        defaultBreak = BreakNamed(words[1]).value_or("\r\n");
        finalBreak = words[2] == "final";
      } else if (auto line = CarriedLineIn(comment, kEndWord)) {
        tail.push_back(std::move(*line));
      }
    }
  }

  std::vector<std::pair<Text, std::string_view>> lines;  // each with its line break's name
  for (const PoEntry& entry : entries) {
    if (header != entries.end() && &entry == &*header)
      continue;
    std::string_view breakName;
    // Carried lines are gathered before any skip, so lines that rode on a fuzzy, obsolete,
    // untranslated or refused entry still come back at that place.
    for (const std::string& comment : entry.translatorComments) {
      if (auto line = CarriedLineIn(comment, kLineWord))
        lines.push_back(std::move(*line));
      else if (comment.starts_with(kBreakWord))
        breakName = std::string_view(comment).substr(kBreakWord.size());
    }
    // An entry counts as translated when any of its translations is non-empty, which also keeps
    // translations.front() valid for WhyNoRow.
    const bool translated =
        std::any_of(entry.translations.begin(), entry.translations.end(),
                    [](const std::string& translation) { return !translation.empty(); });
    if (entry.obsolete || entry.Header() || !translated)
      continue;
    if (entry.Fuzzy() && !fuzzy) {
      result.notes.push_back(
          {entry.line, PoNoteKind::kFuzzy, "模糊条目（fuzzy）没有写进翻译文本，加上 --fuzzy 才写"});
      continue;
    }
    if (const std::string_view why = WhyNoRow(entry); !why.empty()) {
      result.notes.push_back({entry.line, PoNoteKind::kPoEntry, std::string(why)});
      continue;
    }
    const std::string& translation = entry.translations.front();
    // The row is rebuilt in the code page as "id"---"translation"; a quote inside the translation
    // is kept as it is and only noted.
    lines.emplace_back(
        ConcatText({"\"", Utf8ToAnsi(entry.id), "\"---\"", Utf8ToAnsi(translation), "\""}),
        breakName);
    if (translation.find('"') != std::string::npos)
      result.notes.push_back({entry.line, PoNoteKind::kQuote, "译文中的双引号会提前结束字符串"});
  }
  // Lines that followed the list's last row come after all rows.
  lines.insert(lines.end(), std::make_move_iterator(tail.begin()),
               std::make_move_iterator(tail.end()));
  // Each line but the last takes its own named break, or the default when it names none or an
  // unknown one; the last line takes one only with a final break. Example: with a crlf default, a
  // line named lf ends in LF.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    result.list += lines[k].first;
    if (k + 1 < lines.size() || finalBreak)
      result.list += BreakNamed(lines[k].second).value_or(defaultBreak);
  }
  return result;
}

}  // namespace zantrel
