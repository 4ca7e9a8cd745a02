// How much heap a piece of work needs: every operator new and delete of the benchmark process is
// counted, so the peak above the level at the last reset is what the work held at most, its
// result included.
#pragma once

#include <cstddef>

namespace zantrel::bench {

void ResetPeakHeap();

// Bytes, the allocator's rounding included.
[[nodiscard]] std::size_t PeakHeapSinceReset();

}  // namespace zantrel::bench
