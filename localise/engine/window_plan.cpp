#include "localise/engine/window_plan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace zantrel::detail {
namespace {

// Where the last quote of bytes[lo, hi) is, or npos. (memrchr would do, but is glibc's own.)
std::size_t LastQuote(std::string_view bytes, std::size_t lo, std::size_t hi) {
  const std::size_t at = bytes.substr(lo, hi - lo).rfind('"');
  return at == std::string_view::npos ? at : lo + at;
}

struct Checked {
  Plan plan;
  bool moreBack = false, moreForward = false;  // the copy is too short to tell
};

// The plan for the bytes copied, and whether they reach far enough on each side for it.
Checked PlanWindow(const Window& w, const Reach& reach, bool shifted) {
  const auto size = static_cast<std::int64_t>(w.bytes.size());
  const auto regionBegin = static_cast<std::int64_t>(w.regionBegin);
  Checked checked;
  Plan& plan = checked.plan;
  std::int64_t startsEnd = static_cast<std::int64_t>(w.regionEnd);
  if (shifted) {
    // The flipped starts run to the first ASCII byte after the region, that one included.
    const auto ascii = std::find_if(w.bytes.begin() + startsEnd, w.bytes.end(),
                                    [](char c) { return !IsLeadByte(c); });
    if (ascii != w.bytes.end())
      startsEnd = ascii - w.bytes.begin() + 1;
    else if (w.reachesEnd)
      startsEnd = size;
    else
      checked.moreForward = true;
  }
  plan.startsEnd = static_cast<std::size_t>(startsEnd);

  if (reach.automaton > 0) {
    const auto longest = static_cast<std::int64_t>(reach.automaton);
    const std::int64_t from = regionBegin - (longest - 1);
    const std::int64_t to = startsEnd + longest - 1;
    checked.moreBack |= from < 0 && !w.reachesStart;
    checked.moreForward |= to > size && !w.reachesEnd;
    plan.automatonFrom = static_cast<std::size_t>(std::max<std::int64_t>(from, 0));
    plan.automatonTo = static_cast<std::size_t>(std::min(to, size));
  }

  if (reach.quotes > 0) {
    const auto before = static_cast<std::int64_t>(reach.beforeQuote);
    const auto after = static_cast<std::int64_t>(reach.afterQuote);
    const auto quotes = static_cast<std::int64_t>(reach.quotes);
    // A quote pair matters when its closing quote is at or after `limit`: that is every quote
    // from `limit` on, and the last one before it if it is near enough to pair with a later one.
    const std::int64_t limit = regionBegin - after;
    const std::int64_t nearest = limit - (quotes - 1);
    std::int64_t from = -1;
    const std::int64_t lo = std::max<std::int64_t>(nearest, 0);
    const std::int64_t hi = std::min(limit, size);
    if (lo < hi) {
      if (const std::size_t q =
              LastQuote(w.bytes, static_cast<std::size_t>(lo), static_cast<std::size_t>(hi));
          q != std::string_view::npos)
        from = static_cast<std::int64_t>(q);
    }
    if (from < 0) {
      checked.moreBack |= nearest < 0 && !w.reachesStart;
      from = std::max<std::int64_t>(limit, 0);
    }
    checked.moreBack |= from - before < 0 && !w.reachesStart;
    const std::int64_t to = startsEnd - 1 + before;
    // Every pair that opens up to `to` closes at or before the first quote after `to`, and its
    // find may run `after` bytes past that. A pair that closes `quotes` bytes or more past `to`
    // is too long for any find, so without a quote before that the window must show as much.
    const std::int64_t search = std::max<std::int64_t>(to + 1, 0);
    const std::int64_t searchEnd = std::min(to + quotes, size);
    const void* closing = search < searchEnd
                              ? std::memchr(w.bytes.data() + search, '"',
                                            static_cast<std::size_t>(searchEnd - search))
                              : nullptr;
    const std::int64_t needed = closing != nullptr
                                    ? static_cast<const char*>(closing) - w.bytes.data() + after + 1
                                    : std::max(to + quotes, to + after + 1);
    checked.moreForward |= needed > size && !w.reachesEnd;
    plan.quoteFrom = static_cast<std::size_t>(from);
    plan.quoteTo = to < 0 ? 0 : static_cast<std::size_t>(to);
    if (to < from)
      plan.quoteFrom = SIZE_MAX;  // nothing to look at
  }
  return checked;
}

// The distance back from the region's start to the nearest quote that lies more than `skip` and
// at most `skip + span` bytes before it; 0 when there is none.
std::size_t QuoteBefore(const EditedText& text, EditedText::RegionId region, std::size_t skip,
                        std::size_t span) {
  std::size_t walked = 0;  // distance covered by the pieces seen so far
  std::size_t found = 0;
  text.ForEachBefore(region, [&](std::string_view bytes) {
    // The byte at index k lies walked + bytes.size() - k back.
    const std::size_t nearest = skip >= walked ? skip - walked : 0;
    const std::size_t farthest = skip + span - walked;
    if (nearest < bytes.size()) {
      const std::size_t lo = bytes.size() - std::min(farthest, bytes.size());
      const std::size_t hi = bytes.size() - nearest;
      if (const std::size_t q = LastQuote(bytes, lo, hi); q != std::string_view::npos) {
        found = walked + bytes.size() - q;
        return false;
      }
    }
    walked += bytes.size();
    return walked < skip + span;
  });
  return found;
}

// The distance from the region's end to the first ASCII byte after it; SIZE_MAX when there is
// none.
std::size_t AsciiAfter(const EditedText& text, EditedText::RegionId region) {
  std::size_t walked = 0;
  std::size_t found = SIZE_MAX;
  text.ForEachAfter(region, [&](std::string_view bytes) {
    const auto ascii =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return !IsLeadByte(c); });
    if (ascii != bytes.end()) {
      found = walked + static_cast<std::size_t>(ascii - bytes.begin());
      return false;
    }
    walked += bytes.size();
    return true;
  });
  return found;
}

// The distance from the region's end to the first quote after it at a distance of `skip` or
// more and less than `skip + span`; SIZE_MAX when there is none.
std::size_t QuoteAfter(const EditedText& text, EditedText::RegionId region, std::size_t skip,
                       std::size_t span) {
  std::size_t walked = 0;
  std::size_t found = SIZE_MAX;
  text.ForEachAfter(region, [&](std::string_view bytes) {
    const std::size_t from = skip > walked ? skip - walked : 0;
    const std::size_t to = std::min(bytes.size(), skip + span - walked);
    if (from < to) {
      if (const void* q = std::memchr(bytes.data() + from, '"', to - from)) {
        found = walked + static_cast<std::size_t>(static_cast<const char*>(q) - bytes.data());
        return false;
      }
    }
    walked += bytes.size();
    return walked < skip + span;
  });
  return found;
}

// How many bytes before and after a new region PlanWindow will ask for, as far as the bytes
// around the region show, so that the first copy is nearly always the last.
std::pair<std::size_t, std::size_t> WindowExtent(const EditedText& text,
                                                 EditedText::RegionId region, const Reach& reach,
                                                 bool shifted) {
  std::size_t back = 0;
  std::size_t forward = 0;
  std::size_t flipped = 0;  // starts after the region that can be new
  if (shifted) {
    const std::size_t ascii = AsciiAfter(text, region);
    flipped = ascii == SIZE_MAX ? SIZE_MAX / 4 : ascii + 1;
    forward = flipped;
  }
  if (reach.automaton > 0) {
    back = reach.automaton - 1;
    forward = std::max<std::size_t>(forward, flipped + reach.automaton - 1);
  }
  if (reach.quotes > 0) {
    // With no quote near enough, the whole stretch searched belongs to the window, so that the
    // copy shows there is none.
    const std::size_t quote = QuoteBefore(text, region, reach.afterQuote, reach.quotes - 1);
    back = std::max<std::size_t>(
        back, quote != 0 ? quote + reach.beforeQuote
                         : reach.afterQuote + std::max(reach.quotes - 1, reach.beforeQuote));
    // The last pair to look at opens at most `before` bytes past the last new start; it closes
    // at the first quote after that.
    const std::size_t last = flipped + reach.beforeQuote;  // distance past the region's end
    const std::size_t closing = QuoteAfter(text, region, last, reach.quotes);
    forward = std::max<std::size_t>(
        forward, closing != SIZE_MAX
                     ? closing + reach.afterQuote + 1
                     : last + std::max<std::size_t>(reach.quotes, reach.afterQuote + 1));
  }
  return {back, forward};
}

}  // namespace

Plan CopyWindow(EditedText& text, EditedText::RegionId region, const Reach& reach, bool shifted,
                Window& window) {
  // The two compute the same bound, and PlanWindow is what holds: it checks on the copy itself
  // that the copy reaches as far as its plan needs, and the copy doubles until it does.
  // WindowExtent reads the same bound off the pieces around the region only to size the first
  // copy, so that it is the last; were it short, the copy would grow here, and with no extent at
  // all every window would still come out whole, only slower.
  auto [back, forward] = WindowExtent(text, region, reach, shifted);
  back = std::max<std::size_t>(back, 1);
  forward = std::max<std::size_t>(forward, 1);
  for (;;) {
    text.Copy(region, back, forward, window);
    const Checked checked = PlanWindow(window, reach, shifted);
    if (!checked.moreBack && !checked.moreForward)
      return checked.plan;
    if (checked.moreBack)
      back *= 2;
    if (checked.moreForward)
      forward *= 2;
  }
}

}  // namespace zantrel::detail
