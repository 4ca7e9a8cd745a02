// Regular expressions over Texts, with the published behaviour of the ECMAScript-family engine the
// workflow was written for (see Create). The engine is PCRE2 with 16-bit code units: every Text
// crosses to UTF-16 through the code page and back, losslessly.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "text/text.h"

namespace zantrel {

class RegexObject {
 public:
  RegexObject();
  ~RegexObject();
  RegexObject(const RegexObject&) = delete;
  RegexObject& operator=(const RegexObject&) = delete;

  // Compiles the pattern with the options and runs it over the subject at once, keeping every
  // match (only the first when global is off). True when the search ran, even if nothing matched;
  // false when the pattern is rejected or the search hits a resource limit.
  //
  // caseSensitive false: letters match without regard to case. multiline true: ^ matches at the
  // start and after every CR and every LF, $ at the end and before every CR and every LF;
  // multiline false: only at the very start and the very end. The dot matches anything but LF.
  // quotePlaceholder: every "#引号" in the pattern stands for a double quote.
  bool Create(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
              bool multiline = true, bool global = true, bool quotePlaceholder = false);

  // The pattern as compiled (after the placeholder replacement); empty before the first Create.
  [[nodiscard]] Text GetPattern() const;

  // The subject with every kept match replaced by newText, where $1 to $99, $&, $`, $' and $$
  // have their published meaning. Empty when the last Create failed.
  [[nodiscard]] Text ReplaceMatches(std::string_view newText) const;

  // 0 when the last Create failed.
  [[nodiscard]] std::int32_t MatchCount() const;

  // The text of match matchIndex (1-based); empty outside the collection. When position is given
  // it receives a 0-based byte offset: one less than FindText of the returned text in the subject,
  // starting at byte FirstIndex (the match's 0-based index in UTF-16 code units).
  [[nodiscard]] Text MatchText(std::int32_t matchIndex, std::int32_t* position = nullptr) const;

  // The text captured by group captureIndex (1-based) in match matchIndex; empty for a group that
  // took no part. position as for MatchText, searched from the whole match's FirstIndex.
  [[nodiscard]] Text SubMatchText(std::int32_t matchIndex, std::int32_t captureIndex,
                                  std::int32_t* position = nullptr) const;

  // The number of capture groups of the first match; 0 when there is no match.
  [[nodiscard]] std::int32_t SubMatchCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zantrel
