// A stretch of the source, as the steps that read the source name it.
#pragma once

#include <cstddef>

namespace zantrel {

// [begin, end) in bytes.
struct SourceRange {
  std::size_t begin;
  std::size_t end;
  bool operator==(const SourceRange&) const = default;
};

}  // namespace zantrel
