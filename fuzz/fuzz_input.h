// Splits a fuzzer's bytes into the values a target needs.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zantrel {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  // A piece up to the next 0x00 byte (or the end), so a corpus file can be read as text.
  std::string_view Piece() {
    const std::size_t end = rest_.find('\0');
    const std::string_view piece = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return piece;
  }

  std::uint8_t Byte() {
    if (rest_.empty())
      return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }

  // An integer that lands on the interesting values (0, ±1, small, INT_MIN, INT_MAX) often.
  std::int32_t Integer() {
    switch (Byte() % 8) {
      case 0:
        return INT_MIN;
      case 1:
        return INT_MAX;
      case 2:
        return -1;
      case 3:
        return 0;
      case 4:
        return 1;
      case 5:
        return static_cast<std::int32_t>(Byte() % 16);
      case 6:
        return -static_cast<std::int32_t>(Byte());
      default: {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
          v = v << 8 | Byte();
        std::int32_t s;
        std::memcpy(&s, &v, sizeof s);
        return s;
      }
    }
  }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace zantrel
