// The file translators' editors read and write: entries of an original and its translation, with
// the comments and flags the editors keep beside them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zantrel {

// One entry, every text in UTF-8 as the file means it (escapes read).
struct PoEntry {
  std::vector<std::string> translatorComments;  // "# ", without it
  std::vector<std::string> extractedComments;   // "#. "
  std::vector<std::string> references;          // "#: ", each line whole
  std::vector<std::string> flags;               // "#, ", one word each
  std::optional<std::string> previousContext;   // "#| msgctxt"
  std::optional<std::string> previousId;        // "#| msgid"
  std::optional<std::string> context;           // msgctxt
  std::string id;                               // msgid
  std::optional<std::string> pluralId;          // msgid_plural
  std::vector<std::string> translations;        // msgstr, or msgstr[0], msgstr[1], …
  bool obsolete = false;                        // "#~"
  std::size_t line = 0;                         // of the msgid keyword, from 1
  bool operator==(const PoEntry&) const = default;

  [[nodiscard]] bool Fuzzy() const;
  // The header: the empty msgid outside any context.
  [[nodiscard]] bool Header() const { return id.empty() && !context && !obsolete; }
};

// Where a file cannot be read, and why (UTF-8).
struct PoError {
  std::size_t line;
  std::string message;
  bool operator==(const PoError&) const = default;
};

// Reads the file's bytes: lines wrapped at any width, ending in LF or CR LF, in the charset the
// header names (UTF-8, GB18030 or GBK; UTF-8 where it names none). A syntax error, or a byte the
// charset cannot hold, fails at its line.
[[nodiscard]] std::variant<std::vector<PoEntry>, PoError> ReadPo(std::string_view bytes);

// The entries as a UTF-8 file with LF line breaks (the header's charset made UTF-8), every text
// escaped by the format's rules and a text with line breaks cut after each, as the editors write
// them.
[[nodiscard]] std::string WritePo(const std::vector<PoEntry>& entries);

// The same for one entry, at the end of a file being written.
void AppendPoEntry(std::string& file, const PoEntry& entry);

// A text as one quoted string of the format, escapes and all.
[[nodiscard]] std::string QuotedPoString(std::string_view text);

// The text of a quoted string at the start of `quoted` (escapes read), and what follows it; nothing
// for a string that is not closed or holds an escape the format does not know.
struct UnquotedPoString {
  std::string text;
  std::string_view rest;
};
[[nodiscard]] std::optional<UnquotedPoString> UnquotePoString(std::string_view quoted);

}  // namespace zantrel
