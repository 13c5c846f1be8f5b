// bitshift's kernels run in parallel from these element counts.
#pragma once

#include "frame/launch.hpp"

#include <cstddef>

namespace bitfcns {

// An array of shift values (one per element).
inline constexpr std::size_t kBitshiftArrayParallelFrom = 12000;
// Double data read as an assumed type.
inline constexpr std::size_t kBitshiftDoubleParallelFrom = 8000;
// One shift count for every element (the SIMD kernels), by lane width.
template <class T>
inline constexpr std::size_t kBitshiftScalarParallelFrom = sizeof(T) == 1   ? 400000
                                                           : sizeof(T) == 2 ? 3500000
                                                           : sizeof(T) == 4 ? 2000000
                                                                            : 1000000;
// A right shift by one count: int64 data is shifted on this thread at every
// size, and so is the sign fill of a signed class (a count of w or more).
template <class T>
inline constexpr std::size_t kBitshiftRightParallelFrom =
    sizeof(T) == 8 && static_cast<T>(-1) < T{0} ? kNeverParallel : kBitshiftScalarParallelFrom<T>;
inline constexpr std::size_t kBitshiftSignFillParallelFrom = kNeverParallel;

}  // namespace bitfcns
