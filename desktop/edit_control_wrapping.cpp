#include "desktop/edit_control_wrapping.h"

#include <cstdint>

namespace zantrel {
namespace {

// A line is long once it is more than some rows of the box; shorter ones cost the control about
// as much wrapped as not.
constexpr std::uint64_t kLongLine = 1024;
// The squared lengths of the long lines that wrap in about half a second: one line of 16,384
// UTF-16 units, or four of 8,192.
constexpr std::uint64_t kBudget = std::uint64_t{16'384} * 16'384;

}  // namespace

bool WrapsInGoodTime(std::u16string_view text) {
  std::uint64_t cost = 0;
  while (!text.empty()) {
    // The control breaks a line at LF alone, as at CR LF; a lone CR is part of the line.
    const std::size_t end = text.find(u'\n');
    const std::uint64_t length = end == std::u16string_view::npos ? text.size() : end;
    if (length > kLongLine) {
      cost += length * length;
      if (cost > kBudget)
        return false;
    }
    text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
  }
  return true;
}

}  // namespace zantrel
