// bitget's element functors, its position checks and the thresholds of its
// kernels.
#pragma once

#include "bitget/thresholds.hpp"
#include "frame/classes.hpp"
#include "frame/ids_bitsetget.hpp"
#include "frame/positions.hpp"
#include "frame/whole.hpp"

#include <cmath>
#include <cstddef>
#include <limits>
#include <cstdint>
#include <type_traits>

namespace bitfcns {

// The operand of a bit test of integer type T: 8- and 16-bit values widened
// to 32 bits (sign- or zero-extended), wider ones as they are.
template <class T>
using BitOperand =
    std::conditional_t<(sizeof(T) >= 4), T, std::conditional_t<std::is_signed_v<T>, std::int32_t, std::uint32_t>>;

// Bit c (0 = least significant) of v, for 0 <= c < width of T, as 0 or 1.
template <class T>
constexpr T bitOf(T v, std::int32_t c) noexcept {
    return static_cast<T>((static_cast<BitOperand<T>>(v) >> c) & 1);
}

// Every one of pos[0, count) is a position in A (from 1 to its width), or
// the call raises BITOutOfRange.
template <class A, class B>
void checkPositions(const B* pos, std::size_t count) {
    if (!positionsFit<IntTraits<A>::width>(pos, count)) raise<ORVANE::bitSetGet::BITOutOfRange>();
}

// The bit of a at the 1-based position b, which has passed its check
// (1 <= b <= width of A, whole).
template <class A, class B>
struct bitgetVVFtor {
    static constexpr bool avx2Clone = true;
    A operator()(A a, B b) const noexcept { return bitOf(a, static_cast<std::int32_t>(b) - 1); }
};

}  // namespace bitfcns
