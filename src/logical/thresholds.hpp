// The logical functions' kernels run in parallel from these element counts.
#pragma once

#include <cstddef>

namespace bitfcns {

// bitcmp of double data read as an assumed type.
inline constexpr std::size_t kBitcmpDoubleParallelFrom = 12000;

}  // namespace bitfcns
