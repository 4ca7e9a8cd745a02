#include "regex/regex_object.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"

namespace zantrel {
namespace {

// The limits stop a runaway pattern without getting in the way of the extraction patterns over
// very large files. A lazy "(.*?)" spends about one unit of the match limit per character it
// crosses (JIT and interpreter alike), so a quoted run of 10 MB needs some 10.5 million: the
// library's default of 10 million is too tight, ten times that leaves room, and an exponential
// pattern still gives up after about 0.3 s with JIT (about 1.3 s in the interpreter).
constexpr std::uint32_t kMatchLimit = 100'000'000;
// Only the interpreter nests: one heap frame per repeated group, e.g. per character of "(?:a|b)*".
// A million of them is about what the JIT stack below holds, so both give up at similar sizes,
// and the heap limit backs the depth limit with a bound in bytes.
constexpr std::uint32_t kDepthLimit = 1'000'000;
constexpr std::size_t kHeapLimitKiB = 256 * 1024;
// Address space is only reserved up front; the common patterns never leave the first pages.
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 16 * 1024 * 1024;

constexpr std::u16string_view kLineStart = u"(?<![^\\r\\n])";
constexpr std::u16string_view kLineEnd = u"(?![^\\r\\n])";
constexpr std::u16string_view kSubjectStart = u"\\A";
constexpr std::u16string_view kSubjectEnd = u"\\z";

struct CodeDeleter {
  void operator()(pcre2_code* p) const { pcre2_code_free(p); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
};
struct CompileContextDeleter {
  void operator()(pcre2_compile_context* p) const { pcre2_compile_context_free(p); }
};
struct MatchContextDeleter {
  void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
};
struct JitStackDeleter {
  void operator()(pcre2_jit_stack* p) const { pcre2_jit_stack_free(p); }
};

PCRE2_SPTR AsPcre(const char16_t* p) {
  return reinterpret_cast<PCRE2_SPTR>(p);
}

// PCRE2's own ^ and $ know only one newline convention; the workflow's patterns expect both CR
// and LF to end a line, so the anchors become lookarounds before the pattern is compiled. Classes
// are copied untouched: there ^ negates and $ is a plain character.
std::u16string RewriteAnchors(std::u16string_view pattern, bool multiline) {
  const std::u16string_view start = multiline ? kLineStart : kSubjectStart;
  const std::u16string_view end = multiline ? kLineEnd : kSubjectEnd;
  std::u16string out;
  out.reserve(pattern.size() + 16);
  const std::size_t n = pattern.size();
  std::size_t i = 0;
  while (i < n) {
    const char16_t c = pattern[i];
    if (c == u'\\') {
      out.append(pattern.substr(i, 2));
      i += 2;
    } else if (c == u'[') {
      // A ] straight after [ or [^ closes the class, so [] and [^] are whole classes.
      std::size_t j = i + 1;
      if (j < n && pattern[j] == u'^')
        ++j;
      while (j < n && pattern[j] != u']')
        j += pattern[j] == u'\\' ? std::size_t{2} : std::size_t{1};
      j = std::min(j + 1, n);
      out.append(pattern.substr(i, j - i));
      i = j;
    } else {
      if (c == u'^') {
        out.append(start);
      } else if (c == u'$') {
        out.append(end);
      } else {
        out += c;
      }
      ++i;
    }
  }
  return out;
}

std::int32_t ClampToInt32(std::size_t value) {
  return static_cast<std::int32_t>(
      std::min<std::size_t>(value, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

struct RegexObject::State {
  Text pattern;
  // The subject in UTF-16, for matching and the texts; filled in place, as it may be tens of
  // megabytes. The ANSI subject, for the position search, crosses back unchanged the first time a
  // position is asked for, which most callers never do.
  std::unique_ptr<char16_t[]> units;
  std::u16string_view subject16;
  mutable std::optional<Text> subject;
  bool ignoreCase = true;
  bool ok = false;
  std::unique_ptr<pcre2_code, CodeDeleter> code;
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> matchData;
  std::uint32_t groups = 0;
  // groups + 1 (start, end) pairs per kept match, PCRE2_UNSET for a group that took no part.
  std::vector<PCRE2_SIZE> offsets;

  [[nodiscard]] std::size_t PairsPerMatch() const { return std::size_t{groups} + 1; }
  [[nodiscard]] std::size_t Count() const {
    return ok ? offsets.size() / (2 * PairsPerMatch()) : 0;
  }

  // The (start, end) pair of group g (0 for the whole match) of match index (0-based).
  [[nodiscard]] const PCRE2_SIZE* Pair(std::size_t index, std::size_t g) const {
    return offsets.data() + 2 * (index * PairsPerMatch() + g);
  }

  [[nodiscard]] std::u16string_view Span(const PCRE2_SIZE* pair) const {
    if (pair[0] == PCRE2_UNSET || pair[1] < pair[0])
      return {};
    return subject16.substr(pair[0], pair[1] - pair[0]);
  }

  bool Compile(bool caseSensitive, bool multiline);
  bool Run(bool global);
  void AppendReplacement(std::u16string& out, std::u16string_view newText, std::size_t m) const;
  [[nodiscard]] Text TextAt(std::int32_t matchIndex, std::int32_t group,
                            std::int32_t* position) const;
};

bool RegexObject::State::Compile(bool caseSensitive, bool multiline) {
  const std::u16string source = RewriteAnchors(AnsiToUtf16(pattern), multiline);
  std::unique_ptr<pcre2_compile_context, CompileContextDeleter> context(
      pcre2_compile_context_create(nullptr));
  if (!context)
    return false;
  pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
  // Non-UTF mode reads code units as plain values, so escaped bytes (lone surrogates) in the
  // subject cannot fail a validity check; NEVER_UTF keeps a pattern from switching it back on.
  std::uint32_t options = PCRE2_ALLOW_EMPTY_CLASS | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF |
                          PCRE2_NEVER_UTF | PCRE2_NEVER_UCP;
  if (!caseSensitive)
    options |= PCRE2_CASELESS;
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  code.reset(pcre2_compile(AsPcre(source.data()), source.size(), options, &error, &errorOffset,
                           context.get()));
  if (!code)
    return false;
  pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &groups);
  matchData.reset(pcre2_match_data_create_from_pattern(code.get(), nullptr));
  return matchData != nullptr;
}

bool RegexObject::State::Run(bool global) {
  // Without JIT the interpreter does the same work, only slower. JIT compilation can report
  // success yet produce nothing (a pattern may opt out with (*NO_JIT)), so the code is asked.
  pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  std::size_t jitSize = 0;
  const bool jit = pcre2_pattern_info(code.get(), PCRE2_INFO_JITSIZE, &jitSize) == 0 && jitSize > 0;
  std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(
      pcre2_match_context_create(nullptr));
  if (!context)
    return false;
  pcre2_set_match_limit(context.get(), kMatchLimit);
  pcre2_set_depth_limit(context.get(), kDepthLimit);
  pcre2_set_heap_limit(context.get(), kHeapLimitKiB);
  std::unique_ptr<pcre2_jit_stack, JitStackDeleter> stack;
  if (jit) {
    stack.reset(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr));
    if (!stack)
      return false;
    pcre2_jit_stack_assign(context.get(), nullptr, stack.get());
  }

  const PCRE2_SPTR subjectPtr = AsPcre(subject16.data());
  const PCRE2_SIZE length = subject16.size();
  const std::size_t pairs = PairsPerMatch();
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData.get());
  PCRE2_SIZE from = 0;
  while (from <= length) {
    const int rc =
        jit ? pcre2_jit_match(code.get(), subjectPtr, length, from, 0, matchData.get(),
                              context.get())
            : pcre2_match(code.get(), subjectPtr, length, from, 0, matchData.get(), context.get());
    if (rc == PCRE2_ERROR_NOMATCH)
      break;
    if (rc <= 0)
      return false;
    const auto set = std::min(static_cast<std::size_t>(rc), pairs);
    offsets.insert(offsets.end(), ovector, ovector + 2 * set);
    offsets.insert(offsets.end(), 2 * (pairs - set), PCRE2_UNSET);
    if (!global)
      break;
    // As ECMAScript's lastIndex: carry on where the match ended, one unit further after an empty
    // match (so an empty match may still follow a non-empty one at the same place).
    const PCRE2_SIZE next = ovector[1] == ovector[0] ? ovector[1] + 1 : ovector[1];
    from = next > from ? next : from + 1;
  }
  return true;
}

// Expands newText for match m as String.prototype.replace does.
void RegexObject::State::AppendReplacement(std::u16string& out, std::u16string_view newText,
                                           std::size_t m) const {
  const PCRE2_SIZE* whole = Pair(m, 0);
  const std::u16string_view all = subject16;
  const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9' ? c - u'0' : -1; };
  const auto isGroup = [&](int g) { return g >= 1 && static_cast<std::uint32_t>(g) <= groups; };
  const std::size_t n = newText.size();
  std::size_t i = 0;
  while (i < n) {
    const char16_t c = newText[i];
    if (c != u'$' || i + 1 == n) {
      out += c;
      ++i;
      continue;
    }
    const char16_t next = newText[i + 1];
    std::size_t used = 2;
    if (next == u'$') {
      out += u'$';
    } else if (next == u'&') {
      out.append(Span(whole));
    } else if (next == u'`') {
      out.append(all.substr(0, whole[0]));
    } else if (next == u'\'') {
      out.append(all.substr(std::min<std::size_t>(whole[1], all.size())));
    } else {
      // Two digits when they name a group, else one, else the $ stands for itself.
      const int d1 = digit(next);
      const int d2 = i + 2 < n ? digit(newText[i + 2]) : -1;
      int group = 0;
      if (d1 >= 0 && d2 >= 0 && isGroup(d1 * 10 + d2)) {
        group = d1 * 10 + d2;
        used = 3;
      } else if (isGroup(d1)) {
        group = d1;
      } else {
        out += c;
        used = 1;
      }
      if (group != 0)
        out.append(Span(Pair(m, static_cast<std::size_t>(group))));
    }
    i += used;
  }
}

Text RegexObject::State::TextAt(std::int32_t matchIndex, std::int32_t group,
                                std::int32_t* position) const {
  const std::size_t count = Count();
  const bool matchInRange = matchIndex >= 1 && static_cast<std::size_t>(matchIndex) <= count;
  const auto index = static_cast<std::size_t>(matchIndex) - 1;
  Text result;
  if (matchInRange && group >= 0 && static_cast<std::uint32_t>(group) <= groups)
    result = Utf16ToAnsi(Span(Pair(index, static_cast<std::size_t>(group))));
  if (position != nullptr) {
    // The position is found by searching the ANSI subject for the text from the match's UTF-16
    // index, used as a 1-based byte position; callers depend on exactly this arithmetic,
    // including the -2 it gives when nothing is found.
    const std::int32_t firstIndex = matchInRange ? ClampToInt32(Pair(index, 0)[0]) : 0;
    if (!subject)
      subject = Utf16ToAnsi(subject16);
    *position = FindText(*subject, result, firstIndex, ignoreCase) - 1;
  }
  return result;
}

RegexObject::RegexObject() : state_(std::make_unique<State>()) {}
RegexObject::~RegexObject() = default;

bool RegexObject::Create(std::string_view pattern, std::string_view subject, bool caseSensitive,
                         bool multiline, bool global, bool quotePlaceholder) {
  // Let go of the previous subject before taking the next: both may be large.
  *state_ = State();
  State& s = *state_;
  try {
    static const Text placeholder = Utf8ToAnsi("#引号");
    s.pattern =
        quotePlaceholder ? ReplaceText(pattern, placeholder, "\"", 1, -1, true) : Text(pattern);
    s.ignoreCase = !caseSensitive;
    s.units = std::make_unique_for_overwrite<char16_t[]>(subject.size());
    s.subject16 = std::u16string_view(s.units.get(), AnsiToUtf16(subject, s.units.get()));
    s.ok = s.Compile(caseSensitive, multiline) && s.Run(global);
  } catch (const std::bad_alloc&) {
    s.ok = false;
  }
  if (!s.ok)
    s.offsets = {};
  return s.ok;
}

Text RegexObject::GetPattern() const {
  return state_->pattern;
}

Text RegexObject::ReplaceMatches(std::string_view newText) const {
  const State& s = *state_;
  if (!s.ok)
    return {};
  try {
    const std::u16string replacement = AnsiToUtf16(newText);
    const std::u16string_view subject = s.subject16;
    const std::size_t count = s.Count();
    std::u16string out;
    out.reserve(subject.size() + count * replacement.size());
    PCRE2_SIZE copied = 0;
    for (std::size_t m = 0; m < count; ++m) {
      const PCRE2_SIZE start = std::max(s.Pair(m, 0)[0], copied);
      out.append(subject.substr(copied, start - copied));
      s.AppendReplacement(out, replacement, m);
      copied = std::max(start, s.Pair(m, 0)[1]);
    }
    out.append(subject.substr(std::min(copied, subject.size())));
    return Utf16ToAnsi(out);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

std::int32_t RegexObject::MatchCount() const {
  return ClampToInt32(state_->Count());
}

Text RegexObject::MatchText(std::int32_t matchIndex, std::int32_t* position) const {
  return state_->TextAt(matchIndex, 0, position);
}

Text RegexObject::SubMatchText(std::int32_t matchIndex, std::int32_t captureIndex,
                               std::int32_t* position) const {
  // Group 0 is the whole match, which has no sub-match number.
  return state_->TextAt(matchIndex, captureIndex >= 1 ? captureIndex : -1, position);
}

std::int32_t RegexObject::SubMatchCount() const {
  return state_->Count() > 0 ? static_cast<std::int32_t>(state_->groups) : 0;
}

}  // namespace zantrel
