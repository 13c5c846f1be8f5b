// bitget's element functors, its position checks and the thresholds of its
// kernels.
#pragma once

#include "frame/all_of.hpp"
#include "frame/classes.hpp"
#include "frame/ids_bitsetget.hpp"
#include "frame/whole.hpp"

#include <cmath>
#include <cstddef>
#include <limits>
#include <cstdint>
#include <type_traits>

namespace bitfcns {

// First parallel counts.
inline constexpr std::size_t kBitgetVVThreshold = 30000;      // array of positions
inline constexpr std::size_t kBitgetDoubleThreshold = 8000;   // double data
// One position for all elements (the shift-and kernel), by width of the data.
template <class A>
inline constexpr std::size_t kBitgetShiftAndThreshold = sizeof(A) == 1   ? 4500000
                                                        : sizeof(A) == 2 ? 3500000
                                                        : sizeof(A) == 4 ? 2000000
                                                                         : 1000000;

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

// A single or double position passes when it is a whole number from 1 to
// width; NaN fails the finiteness test (it passes the two comparisons).
template <class F>
bool floatPositionFits(F x, unsigned width) noexcept {
    if (x < 1) return false;
    if (x > static_cast<F>(width)) return false;
    if (!(std::fabs(x) <= std::numeric_limits<F>::max())) return false;
    if constexpr (std::is_same_v<F, float>) return floorFloat(x) == x;
    else return floorDouble(x) == x;
}

// An integer position b passes when 1 <= b <= width of A: b - 1 is formed
// in B's own unsigned type, so 0 and negative positions wrap above width - 1.
template <class A, class B>
bool positionFits(B b) noexcept {
    using UB = std::make_unsigned_t<B>;
    const UB c = static_cast<UB>(static_cast<UB>(b) - 1u);
    return c <= IntTraits<A>::width - 1;
}

// Every one of pos[0, count) is a position in A (from 1 to its width), or
// the call raises BITOutOfRange.
template <class A, class B>
void checkPositions(const B* pos, std::size_t count) {
    const bool fits = allOfBlocks(pos, count, [](B b) {
        if constexpr (std::is_floating_point_v<B>) return floatPositionFits(b, IntTraits<A>::width);
        else return positionFits<A>(b);
    });
    if (!fits) raise<ORVANE::bitSetGet::BITOutOfRange>();
}

// The bit of a at the 1-based position b, which has passed its check
// (1 <= b <= width of A, whole).
template <class A, class B>
struct bitgetVVFtor {
    A operator()(A a, B b) const noexcept { return bitOf(a, static_cast<std::int32_t>(b) - 1); }
};

}  // namespace bitfcns
