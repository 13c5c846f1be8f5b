// bitset's kernels (bitset/ and bitset/byclass/) run in parallel from these
// element counts.
#pragma once

#include <cstddef>

namespace bitfcns {

// Double data read as an assumed type.
inline constexpr std::size_t kBitsetDoubleParallelFrom = 8000;
// An array of positions with one value for all of them.
inline constexpr std::size_t kBitsetScalarValueParallelFrom = 40000;
// One position with an array of values: the element kernel, for every pair
// of classes.
inline constexpr std::size_t kBitsetValuesParallelFrom = 3000;
// One position with an array of values of the data's own class: the 128-bit
// kernel of 8-, 16- and 32-bit data, which stays serial longer, the
// narrower the lanes.
template <class A>
inline constexpr std::size_t kBitsetSimdValuesParallelFrom = sizeof(A) == 1   ? 3500000
                                                             : sizeof(A) == 2 ? 1500000
                                                                              : 800000;
// One position with one value or none: the mask OR/AND kernels, by width.
template <class A>
inline constexpr std::size_t kBitsetMaskParallelFrom = sizeof(A) == 1   ? 7000000
                                                       : sizeof(A) == 2 ? 4000000
                                                       : sizeof(A) == 4 ? 1800000
                                                                        : 800000;
// Arrays of positions and of values: the three-input kernel, for every class.
inline constexpr std::size_t kBitsetThreeInputParallelFrom = 30000;

}  // namespace bitfcns
