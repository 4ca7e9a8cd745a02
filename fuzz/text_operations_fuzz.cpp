// The scanning operations with any arguments, INT_MIN and INT_MAX included, checked against
// properties that hold for every input.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zantrel;
  FuzzInput input(data, size);
  const std::int32_t start = input.Integer();
  const std::int32_t count = input.Integer();
  const bool flag = input.Byte() & 1;
  const std::string_view text = input.Piece();
  const std::string_view needle = input.Piece();
  const std::string_view replacement = input.Piece();

  const std::int32_t n = input.Integer();
  const Text left = TextLeft(text, n);
  const Text right = TextRight(text, n);
  if (left.size() != right.size() || text.compare(0, left.size(), left) != 0 ||
      text.compare(text.size() - right.size(), right.size(), right) != 0)
    std::abort();

  const std::int32_t found = FindText(text, needle, start, flag);
  if (found != -1) {
    if (found < 1 || static_cast<std::size_t>(found) - 1 + needle.size() > text.size() ||
        !WindowsEqual(text.data() + found - 1, needle.data(), needle.size(), flag))
      std::abort();
  }

  const Text replaced = ReplaceText(text, needle, replacement, start, count, flag);
  // With no match at or after start, nothing changes; a replacement equal to the needle (in
  // exact mode) changes nothing either.
  if (FindText(text, needle, start, !flag) == -1 && !needle.empty() && replaced != text)
    std::abort();
  if (flag && needle == replacement && replaced != text)
    std::abort();
  if (count == 0 && replaced != text)
    std::abort();

  const std::optional<std::int32_t> limit =
      input.Byte() & 1 ? std::optional<std::int32_t>(count) : std::nullopt;
  const TextList pieces = SplitText(text, needle, limit);
  if (limit && pieces.size() > static_cast<std::size_t>(std::max(*limit, 0)))
    std::abort();
  if (!limit && !needle.empty() && !text.empty()) {
    // Joined again with the delimiter, the pieces give back the text, less one trailing delimiter.
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (i)
        joined += needle;
      joined += pieces[i];
    }
    if (joined != text && joined + std::string(needle) != text)
      std::abort();
  }
  return 0;
}
