#include "localise/engine/fix_up.h"

#include <algorithm>
#include <cstring>

#include "localise/engine/folded_bytes.h"

namespace zantrel::detail {
namespace {

// Done while the result is written. The pattern cannot overlap itself, and the bytes put in end
// in ASCII like those taken out, so no character start moves. A pattern of the result lies either
// wholly within source bytes that no region touched, where the scan of the source noted it, or
// starts less than its length before a region or inside one, where it is looked for once the
// bytes around that region are written. So the result is never searched as a whole.
class FixUp {
 public:
  // The text must have its final capacity already, so that its bytes stay where they are.
  FixUp(Text& text, const std::vector<std::uint32_t>& inSource)
      : text_(text),
        starts_(std::string_view(text.data(), text.capacity()), true),
        inSource_(inSource) {}

  // After `length` bytes were appended: a region's, or the source's from `sourceBegin` on.
  void Appended(std::size_t length, bool region, std::size_t sourceBegin) {
    const std::size_t begin = text_.size() - length;
    if (region) {
      if (!around_)
        aroundFrom_ = begin >= kFixUpPattern.size() - 1 ? begin - (kFixUpPattern.size() - 1) : 0;
      around_ = true;
      aroundTo_ = text_.size();
    }
    if (around_ && text_.size() >= aroundTo_ + kFixUpPattern.size() - 1) {
      Search(aroundFrom_, aroundTo_);
      around_ = false;
    }
    if (region)
      return;
    // Patterns that lie wholly in these source bytes; one that runs past them starts less than
    // its length before the next region and is searched for there.
    while (next_ < inSource_.size() && inSource_[next_] < sourceBegin)
      ++next_;
    for (; next_ < inSource_.size() &&
           inSource_[next_] + kFixUpPattern.size() <= sourceBegin + length;
         ++next_)
      FixAt(begin + (inSource_[next_] - sourceBegin));
  }

  void Finish() {
    if (around_)
      Search(aroundFrom_, aroundTo_);
  }

 private:
  // Every place in [from, to) where the pattern starts.
  void Search(std::size_t from, std::size_t to) {
    if (text_.size() < kFixUpPattern.size())
      return;
    to = std::min(to, text_.size() - kFixUpPattern.size() + 1);
    // The quote, the pattern's second byte, finds the candidates.
    for (std::size_t at = from; at < to; ++at) {
      const void* quote = std::memchr(text_.data() + at + 1, '"', to - at);
      if (quote == nullptr)
        return;
      at = static_cast<std::size_t>(static_cast<const char*>(quote) - text_.data()) - 1;
      FixAt(at);
    }
  }

  void FixAt(std::size_t at) {
    static constexpr std::string_view kReplacement = ".).\")]";
    if (std::memcmp(text_.data() + at, kFixUpPattern.data(), kFixUpPattern.size()) == 0 &&
        starts_(at))
      std::memcpy(text_.data() + at, kReplacement.data(), kReplacement.size());
  }

  Text& text_;
  CharStarts starts_;
  const std::vector<std::uint32_t>& inSource_;
  std::size_t next_ = 0;  // into inSource_
  // Places near regions still to be searched, once the bytes after them are written.
  bool around_ = false;
  std::size_t aroundFrom_ = 0;
  std::size_t aroundTo_ = 0;
};

}  // namespace

Text WriteFixedUp(const EditedText& text, const std::vector<std::uint32_t>& inSource) {
  Text result;
  result.reserve(text.size());
  FixUp fixUp(result, inSource);
  text.ForEachPiece([&](std::string_view bytes, bool region, std::size_t sourceBegin) {
    result += bytes;
    fixUp.Appended(bytes.size(), region, sourceBegin);
  });
  fixUp.Finish();
  return result;
}

}  // namespace zantrel::detail
