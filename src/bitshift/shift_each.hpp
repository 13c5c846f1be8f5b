// The vector runs of the shift of each element by its own shift value, for
// the pairs of data and shift classes they serve (bitshift/shift_each_lanes.hpp).
#pragma once

#include <cstddef>
#include <type_traits>

namespace bitfcns {

// 8-bit data with 8-bit integer shifts, 16-bit data with 16-bit integer or
// single shifts: one register of shift values per register of data (two of
// single values), the shift done in the data's own lanes.
template <class A, class N>
inline constexpr bool kShiftEachLanes =
    (sizeof(A) == 1 && sizeof(N) == 1 && std::is_integral_v<N>) ||
    (sizeof(A) == 2 && ((sizeof(N) == 2 && std::is_integral_v<N>) || std::is_same_v<N, float>));

// Writes out[i] = a[i] shifted by s[i] for i from b while whole registers
// fit before e, and returns the first index not written.
template <class A, class N>
using ShiftEachRun = std::size_t (*)(A* out, const A* a, const N* s, std::size_t b, std::size_t e);

// The run built for AVX2 (bitshift/avx2.cpp).
template <class A, class N>
ShiftEachRun<A, N> shiftEachAvx2Run() noexcept;

// X(A, N) for every pair that kShiftEachLanes admits.
#define BITFCNS_FOR_SHIFT_EACH_PAIRS(X)                                                                \
    X(signed char, signed char) X(signed char, unsigned char) X(unsigned char, signed char)           \
    X(unsigned char, unsigned char) X(short, short) X(short, unsigned short) X(short, float)          \
    X(unsigned short, short) X(unsigned short, unsigned short) X(unsigned short, float)

}  // namespace bitfcns
