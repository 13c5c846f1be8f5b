// bitget's kernels run in parallel from these element counts.
#pragma once

#include <cstddef>

namespace bitfcns {

// An array of positions (one per element).
inline constexpr std::size_t kBitgetPositionsParallelFrom = 30000;
// Double data read as an assumed type.
inline constexpr std::size_t kBitgetDoubleParallelFrom = 8000;
// One position for all elements (the shift-and kernel), by width of the data.
template <class A>
inline constexpr std::size_t kBitgetShiftAndParallelFrom = sizeof(A) == 1   ? 4500000
                                                           : sizeof(A) == 2 ? 3500000
                                                           : sizeof(A) == 4 ? 2000000
                                                                            : 1000000;

}  // namespace bitfcns
