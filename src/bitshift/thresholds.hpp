// bitshift's kernels run in parallel from these element counts.
#pragma once

#include <cstddef>

namespace bitfcns {

// An array of shift values (one per element).
inline constexpr std::size_t kBitshiftArrayParallelFrom = 12000;
// Double data read as an assumed type.
inline constexpr std::size_t kBitshiftDoubleParallelFrom = 8000;
// One shift count for every element (the SIMD kernels), by lane width, left
// and right alike. A right shift of int64 data, and the sign fill of a
// signed class (a count of w or more), run on this thread at every size.
template <class T>
inline constexpr std::size_t kBitshiftScalarParallelFrom = sizeof(T) == 1   ? 400000
                                                           : sizeof(T) == 2 ? 3500000
                                                           : sizeof(T) == 4 ? 2000000
                                                                            : 1000000;

}  // namespace bitfcns
