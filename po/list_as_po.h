// A translation list as a file of the translators' editors, and back: every row that an entry can
// hold becomes one, referring to the line of the source it translates, and what an entry cannot
// hold (the list's encoding and line breaks, blank lines, rows of another shape) rides along in
// translator comments, which the editors keep, so that the list comes back byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localise/failure.h"
#include "localise/translation_table.h"
#include "po/po_file.h"
#include "text/file_encoding.h"

namespace zantrel {

struct PoSource {
  std::string_view text;  // the source, as read
  std::string_view name;  // UTF-8: what the references and Project-Id-Version name
  std::string_view date;  // the header's dates, "YYYY-MM-DD HH:MM+0000"
};

struct PoList {
  std::string_view text;                 // the list, as read
  std::optional<FileEncoding> encoding;  // as its bytes showed it
  const TranslationTable& table;         // its parse
};

// A string of the new source with the translation of an older one, for an update: the old string
// as the previous msgid of a fuzzy entry, or, with no new string, an obsolete entry.
struct CarriedTranslation {
  Text string;                   // the new string, or the stale row's original
  std::optional<Text> previous;  // the old string, for a proposal
  Text translation;
};

struct ListAsPo {
  std::string file;  // UTF-8, as WritePo writes it
  // The lines of the list carried in comments that hold more than blanks, as ListLines numbers
  // them.
  std::vector<std::size_t> carried;
};

// The list as entries, then an empty one for each string the list leaves to translate (each once,
// in the source's order; with `proposals`, the proposed ones fuzzy); then the `obsolete` ones.
// Without a list, a template: every string of the source once. A list line holding a byte that is
// no character fails with kListRejected at that line.
[[nodiscard]] Result<ListAsPo> ListToPo(const PoSource& source, const std::optional<PoList>& list,
                                        const std::vector<CarriedTranslation>& proposals = {},
                                        const std::vector<CarriedTranslation>& obsolete = {});

// A file's time, seconds since 1970, as the header's dates give it: "YYYY-MM-DD HH:MM+0000".
[[nodiscard]] std::string PoDate(std::int64_t seconds);

enum class PoNoteKind {
  kFuzzy,    // a fuzzy entry left out
  kPoEntry,  // an entry no row can hold, left out
  kQuote,    // a translation with a double quote, which ends the string in the code
};

struct PoNote {
  std::size_t line;  // of the entry's msgid
  PoNoteKind kind;
  std::string text;  // UTF-8
};

struct PoAsList {
  Text list;
  // The list's own encoding where to-po carried it (nothing for a list that showed none or a file
  // from elsewhere); `carried` tells which.
  std::optional<FileEncoding> encoding;
  bool carried = false;
  std::vector<PoNote> notes;  // in the file's order
};

// The rows of the translated entries in the file's order (fuzzy ones too, with `fuzzy`), and the
// carried lines in their places: a to-po file gives its list back in its own line breaks; a file
// from elsewhere, in CR LF without a final one.
[[nodiscard]] PoAsList PoToList(const std::vector<PoEntry>& entries, bool fuzzy);

}  // namespace zantrel
