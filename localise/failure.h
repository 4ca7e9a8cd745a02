// What went wrong in a step that can fail, told as values: the steps know what happened and why,
// and each face (the window, the command line) chooses the words and the way to say it.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>

#include "text/text.h"

namespace zantrel {

enum class Problem {
  kFileUnreadable,    // file, cause
  kBrokenUtf16,       // file: it claims UTF-16 by its mark and is not whole UTF-16
  kZeroCharacter,     // file, offset: it holds a zero character, so it is no text
  kFileUnwritable,    // file, cause
  kResultUnwritable,  // file (the result file), cause
  kPatternFailed,     // the extraction's pattern could not run
  kNothingQuoted,     // the source holds no quoted string
  kListRejected,      // line, excerpt: the list is not in the "original"---"translation" format
};

// Why the system refused a call, in its own code: errno on POSIX systems, GetLastError's on
// Windows. The core only carries it; the files layer reads it and words it.
struct SystemError {
  std::uint32_t code = 0;  // 0 where the system gave none
  bool operator==(const SystemError&) const = default;
};

struct Failure {
  explicit Failure(Problem what, Text path = {}, std::size_t where = 0, SystemError why = {})
      : problem(what), file(std::move(path)), line(where), cause(why) {}

  Problem problem;
  Text file;               // the path, in the ANSI code page, where a file is concerned
  std::size_t line;        // 1-based, where a line of the translation list is concerned; else 0
  SystemError cause;       // where the system gave one
  std::size_t offset = 0;  // the byte of the file, from 0, where its zero character stands
  Text excerpt;            // the first characters of the list line, for the user to find it
  bool operator==(const Failure&) const = default;
};

// A value, or the failure that stopped the step that was to make it.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_value(std::move(value)) {}            // NOLINT: a value is a success
  Result(Failure failure) : m_value(std::move(failure)) {}  // NOLINT: and a failure is one

  [[nodiscard]] bool ok() const { return m_value.index() == 0; }
  explicit operator bool() const { return ok(); }

  [[nodiscard]] T& operator*() {
    assert(ok() && "a failed step has no value");
    return std::get<0>(m_value);
  }
  [[nodiscard]] const T& operator*() const {
    assert(ok() && "a failed step has no value");
    return std::get<0>(m_value);
  }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  [[nodiscard]] const Failure& failure() const {
    assert(!ok() && "a step that succeeded has no failure");
    return std::get<1>(m_value);
  }

 private:
  std::variant<T, Failure> m_value;
};

}  // namespace zantrel
