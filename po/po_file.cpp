/*
 * Reads and writes PO files as lists of PoEntry. ReadPo strips a UTF-8 byte order mark, splits the
 * bytes into lines, takes the charset from the header entry's msgstr, and checks or converts the
 * text to UTF-8. It then hands the lines to Reader, a state machine that fills one entry at a time
 * and stops at the first bad line. AppendPoEntry writes the other way: comments, previous strings,
 * then keywords, with WriteString cutting texts after their line breaks and AppendQuoted escaping
 * them. UnquotePoString reads back the escapes that AppendQuoted writes.
 */
#include "po/po_file.h"

#include <algorithm>
#include <cctype>

#include "text/code_page.h"
#include "text/file_encoding.h"

namespace zantrel {
namespace {

constexpr std::string_view kBlanks = " \t\r";

// Strips spaces, tabs and CRs from both ends. An all-blank or empty view gives an empty one, so
// callers can test `empty()` instead of handling npos.
std::string_view Trimmed(std::string_view s) {
  const std::size_t begin = s.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos)
    return {};
  return s.substr(begin, s.find_last_not_of(kBlanks) - begin + 1);
}

// The cast to unsigned char keeps bytes of 0x80 and up out of std::tolower, which takes no
// negative char values.
std::string Lower(std::string_view s) {
  std::string lower(s);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The file's lines, each without its LF or CR LF.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  // A trailing LF yields no extra empty line, because the loop stops once `begin` reaches the end;
  // a last line without LF is still kept. For example, "a\r\nb" gives {"a", "b"}, and empty input
  // gives no lines.
  while (begin < bytes.size()) {
    std::size_t end = bytes.find('\n', begin);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos)
      end = bytes.size();
    std::string_view line = bytes.substr(begin, end - begin);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    lines.push_back(line);
    begin = next;
  }
  return lines;
}

// The charset the header names, with its line; nothing where the file has no header or the
// header names none. The header's fields are ASCII in every charset the format allows.
std::optional<std::pair<std::string, std::size_t>> HeaderCharset(
    const std::vector<std::string_view>& lines) {
  // Only the first entry can be the header, so leading comments and blanks are skipped but
  // anything else first ends the search. Once inside the header, a blank or comment line ends it
  // without a charset.
  bool inHeader = false;
  bool inTranslation = false;  // past the header's msgstr keyword
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = Trimmed(lines[k]);
    if (line.empty() || line.starts_with('#')) {
      if (inHeader)
        return std::nullopt;
      continue;
    }
    if (!inHeader) {
      if (line != "msgid \"\"")
        return std::nullopt;
      inHeader = true;
      continue;
    }
    // Lines are taken as header lines only after the msgstr keyword has been seen. A second msgid
    // or msgctxt means the header is over.
    if (line.starts_with("msgstr"))
      inTranslation = true;
    // A string that continues the msgid (as a wrapped one starts with "") makes it no header.
    else if (!inTranslation)
      return std::nullopt;
    if (line.starts_with("msgid") || line.starts_with("msgctxt"))
      return std::nullopt;
    if (const std::size_t at = line.find("charset="); at != std::string_view::npos) {
      const std::string_view name = line.substr(at + 8);
      // The name runs up to a blank, semicolon, backslash or quote. For the line "Content-Type:
      // text/plain; charset=UTF-8\n" it stops at the backslash of the escape, giving "utf-8". The
      // line number counts from 1.
      return std::pair{Lower(name.substr(0, name.find_first_of(" \t;\\\""))), k + 1};
    }
  }
  return std::nullopt;
}

// The file in UTF-8, or the line of its first byte that the charset cannot hold.
std::variant<std::string, PoError> InUtf8(std::string_view bytes) {
  // The byte order mark is removed before anything else, so it is neither checked as text nor
  // returned.
  if (bytes.starts_with("\xEF\xBB\xBF"))
    bytes.remove_prefix(3);
  const std::vector<std::string_view> lines = Lines(bytes);
  // NUL bytes are rejected on every line before any charset is looked at.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find('\0') != std::string_view::npos)
      return PoError{k + 1, "这一行有零字符"};
  }
  const auto charset = HeaderCharset(lines);
  // With no header charset the text must be UTF-8.
  const std::string name = charset ? charset->first : "utf-8";
  if (name == "gb18030" || name == "gbk" || name == "gb2312" || name == "cp936") {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string_view line = lines[k];
      for (std::size_t p = 0; p < line.size();) {
        const std::size_t length = CodePageCharacterLength(line, p);
        // A character length of 1 at a byte of 0x80 or more is reported as a byte the charset
        // cannot hold. The error names the line where that byte sits.
        if (length == 1 && static_cast<unsigned char>(line[p]) >= 0x80)
          return PoError{k + 1, "这一行有 " + name + " 中不是字符的字节"};
        p += length;
      }
    }
    return AnsiToUtf8(bytes);
  }
  // Every name not on this list came from the header, because the default "utf-8" is on it, so
  // `charset` is set where the error below reads its line.
  if (name != "utf-8" && name != "utf8" && name != "charset" && name != "ascii" &&
      name != "us-ascii")
    return PoError{charset->second, "不支持的字符集 " + name + "，只能是 UTF-8、GB18030 或 GBK"};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (!IsUtf8(lines[k]))
      return PoError{k + 1, "这一行有 UTF-8 中不是字符的字节"};
  }
  // UTF-8 input is returned as it was, minus any byte order mark.
  return std::string(bytes);
}

// An octal or hexadecimal escape's value, from the digits at `p`; advances `p` past them.
int EscapedNumber(std::string_view s, std::size_t& p, int base, std::size_t most) {
  int value = 0;
  std::size_t taken = 0;
  // Reads at most `most` digits and stops at the first character that is not a digit of `base`; in
  // base 8, '8' and '9' stop it. For example, "101" in base 8 gives 65. With no digit at all it
  // returns -1, which callers treat as a bad escape.
  for (; p < s.size() && taken < most; ++p, ++taken) {
    const char c = s[p];
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0 || digit >= base)
      break;
    value = value * base + digit;
  }
  return taken == 0 ? -1 : value;
}

// What the reader is filling, line after line, and how an entry ends.
class Reader {
 public:
  std::variant<std::vector<PoEntry>, PoError> Read(const std::vector<std::string_view>& lines) {
    // `m_line` counts from 1 and is the member that Error() reports, so every error carries the
    // 1-based number of the current line.
    for (m_line = 1; m_line <= lines.size(); ++m_line) {
      if (std::optional<PoError> error = Line(lines[m_line - 1]))
        return *error;
    }
    if (m_stage == Stage::kContext || m_stage == Stage::kId || m_stage == Stage::kPluralId)
      return PoError{m_entry.line == 0 ? m_line - 1 : m_entry.line, "msgid 后面缺少 msgstr"};
    // Only an entry that reached its msgstr is kept; in the comments stage nothing is pushed.
    if (m_stage == Stage::kTranslation)
      m_entries.push_back(std::move(m_entry));
    return std::move(m_entries);
  }

 private:
  enum class Stage { kComments, kContext, kId, kPluralId, kTranslation };

  // The error carries the line currently being read.
  PoError Error(std::string message) const { return {m_line, std::move(message)}; }

  // An entry ends where the next one's first line stands.
  void EndEntry() {
    // An entry is complete only once it has a msgstr. Resetting both pointers' stage here is what
    // keeps a following bare string from landing in the finished entry.
    if (m_stage == Stage::kTranslation) {
      m_entries.push_back(std::move(m_entry));
      m_entry = {};
      m_stage = Stage::kComments;
      m_continued = nullptr;
    }
  }

  std::optional<PoError> Line(std::string_view raw) {
    const std::string_view line = Trimmed(raw);
    if (line.empty())
      return std::nullopt;
    // "#~" lines are obsolete entries. "#~|" holds their previous strings; any other "#~" line is
    // parsed as an ordinary keyword or string line, with the obsolete mark applied when its msgid
    // comes.
    if (line.starts_with("#~")) {
      std::string_view rest = line.substr(2);
      if (rest.starts_with('|'))
        return Previous(Trimmed(rest.substr(1)));
      return Keyword(Trimmed(rest), true);
    }
    if (line.starts_with('#')) {
      // A comment is allowed only before an entry's keywords or after its msgstr. In the second
      // case it starts the next entry.
      if (m_stage != Stage::kComments && m_stage != Stage::kTranslation)
        return Error("msgid 和 msgstr 之间不能有注释");
      EndEntry();
      return Comment(line);
    }
    return Keyword(line, false);
  }

  std::optional<PoError> Comment(std::string_view line) {
    // A lone "#" has no second character and is taken as a translator comment with empty text.
    const char kind = line.size() > 1 ? line[1] : ' ';
    // The min keeps substr from throwing out_of_range on the one-character line "#".
    const std::string_view rest = line.substr(std::min<std::size_t>(line.size(), 2));
    // Only "#|" lines may continue a previous msgid, so every other comment kind ends that
    // continuation.
    if (kind != '|')
      m_continued = nullptr;
    switch (kind) {
      case '.':
        m_entry.extractedComments.emplace_back(rest.starts_with(' ') ? rest.substr(1) : rest);
        return std::nullopt;
      case ':':
        m_entry.references.emplace_back(Trimmed(rest));
        return std::nullopt;
      case ',':
        // For example, "#, fuzzy, c-format" gives rest " fuzzy, c-format" and the flags {"fuzzy",
        // "c-format"}. Empty pieces between commas are dropped.
        for (std::string_view flags = rest; !flags.empty();) {
          // With no comma left, find returns npos and the min turns it into the length, so the
          // last flag is the rest of the text.
          const std::size_t comma = std::min(flags.find(','), flags.size());
          if (const std::string_view flag = Trimmed(flags.substr(0, comma)); !flag.empty())
            m_entry.flags.emplace_back(flag);
          // The min keeps remove_prefix in range when the last piece had no comma after it.
          flags.remove_prefix(std::min(flags.size(), comma + 1));
        }
        return std::nullopt;
      case '|':
        return Previous(Trimmed(rest));
      default: {
        // Other kinds keep everything after '#', minus one space, as translator text.
        std::string_view text = line.substr(1);
        if (text.starts_with(' '))
          text.remove_prefix(1);
        m_entry.translatorComments.emplace_back(text);
        return std::nullopt;
      }
    }
  }

  // A previous string also starts a new entry when the current one already has its msgstr.
  std::optional<PoError> Previous(std::string_view rest) {
    EndEntry();
    std::optional<std::string>* field = nullptr;
    if (rest.starts_with("msgctxt")) {
      field = &m_entry.previousContext;
      rest.remove_prefix(7);
    } else if (rest.starts_with("msgid_plural")) {
      m_continued = nullptr;  // the editors show the singular alone
      return std::nullopt;
    } else if (rest.starts_with("msgid")) {
      field = &m_entry.previousId;
      rest.remove_prefix(5);
    } else if (rest.starts_with('"')) {
      // A bare string after "#|" continues the last previous msgctxt or msgid, and is an error
      // when none is open.
      if (!m_continued)
        return Error("前一个 msgid 的续行前面没有 #| msgid");
      return Append(rest, *m_continued);
    } else {
      return Error("#| 后面只能是 msgctxt、msgid 或字符串");
    }
    // The field is made present but empty before appending, so the first quoted part and any "#|"
    // continuations all build up one string.
    field->emplace();
    m_continued = &**field;
    return Append(Trimmed(rest), **field);
  }

  // Each quoted part must be a whole string with only blanks after its closing quote. The decoded
  // text must have no NUL and be valid UTF-8, since escapes such as "\377" can produce bytes the
  // file check never saw.
  std::optional<PoError> Append(std::string_view quoted, std::string& to) {
    if (!quoted.starts_with('"'))
      return Error("这里应该是一个带双引号的字符串");
    std::optional<UnquotedPoString> string = UnquotePoString(quoted);
    if (!string)
      return Error("字符串没有结束，或有无法识别的转义");
    if (!Trimmed(string->rest).empty())
      return Error("字符串后面有多余的内容");
    if (string->text.find('\0') != std::string::npos || !IsUtf8(string->text))
      return Error("转义得到的不是 UTF-8 字符");
    to += string->text;
    return std::nullopt;
  }

  std::optional<PoError> Keyword(std::string_view line, bool obsolete) {
    // A bare string continues whichever keyword came last. In the comments stage no entry text is
    // open, so it is an error.
    if (line.starts_with('"')) {
      if (m_stage == Stage::kComments || !m_stage_text)
        return Error("字符串前面缺少 msgid 或 msgstr");
      return Append(line, *m_stage_text);
    }
    // The keyword ends at the first blank or quote, so `msgid"a"` splits into the word and its
    // string just as `msgid "a"` does.
    const std::size_t end = std::min(line.find_first_of(" \t\""), line.size());
    const std::string_view word = line.substr(0, end);
    const std::string_view quoted = Trimmed(line.substr(end));
    if (word == "msgctxt") {
      // A msgctxt after a complete entry starts the next one. Anywhere else except the start of an
      // entry it is out of place.
      EndEntry();
      if (m_stage != Stage::kComments)
        return Error("msgctxt 的位置不对");
      m_stage = Stage::kContext;
      m_entry.context.emplace();
      m_stage_text = &*m_entry.context;
    } else if (word == "msgid") {
      EndEntry();
      if (m_stage != Stage::kComments && m_stage != Stage::kContext)
        return Error("上一个 msgid 后面缺少 msgstr");
      m_stage = Stage::kId;
      // The entry's line is that of its msgid keyword, not of any comment or msgctxt before it.
      m_entry.line = m_line;
      m_entry.obsolete = obsolete;
      m_stage_text = &m_entry.id;
    } else if (word == "msgid_plural") {
      if (m_stage != Stage::kId)
        return Error("msgid_plural 前面缺少 msgid");
      m_stage = Stage::kPluralId;
      m_entry.pluralId.emplace();
      m_stage_text = &*m_entry.pluralId;
    } else if (word == "msgstr" || word.starts_with("msgstr[")) {
      // A msgstr needs at least a msgid before it.
      if (m_stage == Stage::kComments || m_stage == Stage::kContext)
        return Error("msgstr 前面缺少 msgid");
      if (word != "msgstr") {
        // The index starts right after the seven characters of "msgstr[". It may have up to three
        // decimal digits and must be followed by exactly "]". It must equal the count of
        // translations so far, so the forms come as [0], [1], … in order.
        std::size_t p = 7;
        const int index = EscapedNumber(word, p, 10, 3);
        if (index < 0 || word.substr(p) != "]" ||
            static_cast<std::size_t>(index) != m_entry.translations.size())
          return Error("msgstr 的序号不对");
      } else if (!m_entry.translations.empty()) {
        return Error("msgstr 重复了");
      }
      m_stage = Stage::kTranslation;
      // The pointer is taken after emplace_back, so a reallocation of the vector cannot leave it
      // pointing at old storage.
      m_entry.translations.emplace_back();
      m_stage_text = &m_entry.translations.back();
    } else {
      return Error("无法识别的行");
    }
    // A keyword line ends any "#|" continuation, so later "#|" strings cannot be appended to the
    // old field.
    m_continued = nullptr;
    return Append(quoted, *m_stage_text);
  }

  std::vector<PoEntry> m_entries;
  PoEntry m_entry;
  Stage m_stage = Stage::kComments;
  // Points into `m_entry`. It is used only while the stage is not kComments, and EndEntry sets the
  // stage back to kComments whenever it replaces the entry.
  std::string* m_stage_text = nullptr;  // what a line that is only a string continues
  std::string* m_continued = nullptr;   // the same for the previous msgid's "#|" lines
  std::size_t m_line = 0;
};

// The text as one quoted string of the format, escapes and all, at the end of `quoted`.
void AppendQuoted(std::string& quoted, std::string_view text) {
  quoted += '"';
  for (const char c : text) {
    switch (c) {
      case '\\':
        quoted += "\\\\";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\a':
        quoted += "\\a";
        break;
      case '\b':
        quoted += "\\b";
        break;
      case '\f':
        quoted += "\\f";
        break;
      case '\v':
        quoted += "\\v";
        break;
      default:
        // Other control bytes and DEL are written as three octal digits. For example, 0x01 gives
        // "\001" and 0x7F gives "\177". Bytes of 0x80 and up pass through unchanged as UTF-8.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          const auto byte = static_cast<unsigned char>(c);
          quoted += '\\';
          quoted += static_cast<char>('0' + (byte >> 6));
          quoted += static_cast<char>('0' + ((byte >> 3) & 7));
          quoted += static_cast<char>('0' + (byte & 7));
        } else {
          quoted += c;
        }
    }
  }
  quoted += '"';
}

void WriteString(std::string& out, std::string_view prefix, std::string_view keyword,
                 std::string_view text) {
  out += prefix;
  out += keyword;
  out += ' ';
  // A text with no line break, or only one at its very end, stays on one line after its keyword.
  if (const std::size_t first = text.find('\n');
      first == std::string_view::npos || first + 1 == text.size()) {
    AppendQuoted(out, text);
    out += '\n';
    return;
  }
  // Any other text starts with an empty string, then gets one string per line, each cut after its
  // '\n' and each given the prefix. For example, "x\ny\n" becomes "" then "x\n" then "y\n".
  out += "\"\"\n";
  while (!text.empty()) {
    // When no '\n' is left, the min turns npos into size−1, so the last piece is the whole
    // remainder.
    const std::size_t cut = std::min(text.find('\n'), text.size() - 1) + 1;
    out += prefix;
    AppendQuoted(out, text.substr(0, cut));
    out += '\n';
    text.remove_prefix(cut);
  }
}

}  // namespace

bool PoEntry::Fuzzy() const {
  // Only a flag that is exactly "fuzzy" counts.
  return std::find(flags.begin(), flags.end(), "fuzzy") != flags.end();
}

std::string QuotedPoString(std::string_view text) {
  std::string quoted;
  AppendQuoted(quoted, text);
  return quoted;
}

std::optional<UnquotedPoString> UnquotePoString(std::string_view quoted) {
  if (!quoted.starts_with('"'))
    return std::nullopt;
  std::string text;
  // `p` starts past the opening quote. The closing quote returns the text and whatever follows it,
  // and running off the end returns nothing.
  for (std::size_t p = 1; p < quoted.size();) {
    const char c = quoted[p++];
    if (c == '"')
      return UnquotedPoString{std::move(text), quoted.substr(p)};
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash as the last character is an unfinished escape.
    if (p == quoted.size())
      return std::nullopt;
    const char e = quoted[p++];
    switch (e) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'a':
        text += '\a';
        break;
      case 'b':
        text += '\b';
        break;
      case 'f':
        text += '\f';
        break;
      case 'v':
        text += '\v';
        break;
      case '\\':
      case '"':
      case '\'':
      case '?':
        text += e;
        break;
      case 'x': {
        // "\x" takes one or two hex digits, and at least one is required.
        const int value = EscapedNumber(quoted, p, 16, 2);
        if (value < 0)
          return std::nullopt;
        text += static_cast<char>(value);
        break;
      }
      default: {
        // Any other escape character is read again as the first octal digit. A letter such as 'q'
        // yields no digit and fails, and values above 0xFF, such as "\777" = 511, are rejected.
        --p;
        const int value = EscapedNumber(quoted, p, 8, 3);
        if (value < 0 || value > 0xFF)
          return std::nullopt;
        text += static_cast<char>(value);
      }
    }
  }
  return std::nullopt;
}

std::variant<std::vector<PoEntry>, PoError> ReadPo(std::string_view bytes) {
  std::variant<std::string, PoError> utf8 = InUtf8(bytes);
  if (const PoError* error = std::get_if<PoError>(&utf8))
    return *error;
  // Parsing runs on the converted UTF-8 text, so the reader never sees the header's charset.
  return Reader().Read(Lines(std::get<std::string>(utf8)));
}

std::string WritePo(const std::vector<PoEntry>& entries) {
  std::string out;
  for (const PoEntry& entry : entries)
    AppendPoEntry(out, entry);
  return out;
}

void AppendPoEntry(std::string& out, const PoEntry& written) {
  // Whatever charset the file was read in, it is written in UTF-8, and says so.
  std::optional<PoEntry> relabelled;
  // Only a non-obsolete header with at least one translation is relabelled, so `front()` always
  // has an element. The caller's entry is copied, not changed.
  if (written.Header() && !written.translations.empty()) {
    std::string& fields = relabelled.emplace(written).translations.front();
    if (const std::size_t at = fields.find("charset="); at != std::string::npos) {
      // The old name ends at a blank, semicolon or line break. For example, "charset=GBK\n"
      // becomes "charset=UTF-8\n".
      const std::size_t end = std::min(fields.find_first_of(" \t;\n", at), fields.size());
      fields.replace(at + 8, end - at - 8, "UTF-8");
    }
  }
  const PoEntry& entry = relabelled ? *relabelled : written;
  // Entries are separated by a blank line, and none is written before the first.
  if (!out.empty())
    out += '\n';
  for (const std::string& comment : entry.translatorComments)
    out += comment.empty() ? "#\n" : "# " + comment + "\n";
  for (const std::string& comment : entry.extractedComments)
    out += "#. " + comment + "\n";
  for (const std::string& reference : entry.references) {
    out += "#: ";
    out += reference;
    out += '\n';
  }
  if (!entry.flags.empty()) {
    out += "#,";
    for (std::size_t k = 0; k < entry.flags.size(); ++k)
      out += (k == 0 ? " " : ", ") + entry.flags[k];
    out += "\n";
  }
  // Previous strings of an obsolete entry get "#~| " so that Reader's "#~|" branch reads them
  // back.
  const std::string_view previous = entry.obsolete ? "#~| " : "#| ";
  if (entry.previousContext)
    WriteString(out, previous, "msgctxt", *entry.previousContext);
  if (entry.previousId)
    WriteString(out, previous, "msgid", *entry.previousId);
  const std::string_view prefix = entry.obsolete ? "#~ " : "";
  if (entry.context)
    WriteString(out, prefix, "msgctxt", *entry.context);
  WriteString(out, prefix, "msgid", entry.id);
  if (entry.pluralId)
    WriteString(out, prefix, "msgid_plural", *entry.pluralId);
  // Indexed forms are used for plural entries and for any count of translations other than one.
  // Otherwise the reader would reject a second plain msgstr.
  const bool indexed = entry.pluralId || entry.translations.size() != 1;
  for (std::size_t k = 0; k < entry.translations.size(); ++k) {
    WriteString(out, prefix, indexed ? "msgstr[" + std::to_string(k) + "]" : "msgstr",
                entry.translations[k]);
  }
}

}  // namespace zantrel
