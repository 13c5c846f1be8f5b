// Element shifts of the integer classes, done in the unsigned twin of the
// shift word (32 bits for 8-, 16- and 32-bit data, 64 bits for 64-bit data),
// and the whole-number test of single and double shift values.
#pragma once

#include "bitshift/thresholds.hpp"
#include "frame/all_of.hpp"
#include "frame/classes.hpp"
#include "frame/ids_bitshift.hpp"
#include "frame/whole.hpp"
#include "kit/sse2.hpp"

#include <cstddef>
#include <limits>
#include <type_traits>

namespace bitfcns {

// The shift word of T: unsigned, 32 or 64 bits.
template <class T>
using ShiftWord = typename IntTraits<T>::Mask;

// x widened to its shift word: sign-extended for a signed T, zero-extended
// for an unsigned one.
template <class T>
constexpr ShiftWord<T> widenForShift(T x) noexcept {
    return static_cast<ShiftWord<T>>(x);
}

// The low w bits of x * 2^c, read as T; c from 0 to w - 1.
template <class T>
constexpr T shiftLeftBits(T x, unsigned c) noexcept {
    return static_cast<T>(static_cast<ShiftWord<T>>(widenForShift(x) << c));
}

// x shifted right by c, c from 0 to w - 1: arithmetic (rounding towards
// minus infinity) for a signed T, logical for an unsigned T.
template <class T>
constexpr T shiftRightBits(T x, unsigned c) noexcept {
    using W = ShiftWord<T>;
    const W u = widenForShift(x);
    if constexpr (IntTraits<T>::isSigned) {
        // All ones for a negative x: shifting the complement logically and
        // complementing again brings copies of the sign bit in at the top.
        const W sign = W{0} - (u >> (std::numeric_limits<W>::digits - 1));
        return static_cast<T>(static_cast<W>(((u ^ sign) >> c) ^ sign));
    } else {
        return static_cast<T>(u >> c);
    }
}

// A single shift value is usable: finite and whole.
inline bool isWholeShift(float s) noexcept {
    return (s <= std::numeric_limits<float>::max() && s >= -std::numeric_limits<float>::max()) && floorFloat(s) == s;
}

namespace shift_check_detail {

// Every one of the single values s[b, e) is a usable shift value. Vectors
// whose values all lie within +-(2^31 - 128) and come back unchanged through
// int32 pass at once (NaN fails the compares); a block where any does not
// is tested value by value.
inline bool blockIsWhole(const float* s, std::size_t b, std::size_t e) noexcept {
    // The largest single value below 2^31: single values from 2^31 on are
    // all whole, and the value-by-value test takes them.
    constexpr float bound = 2147483520.0f;
    std::size_t i;
    bool fast = kit::sse2::Lanes::floatsWholeWithin(s, b, e, -bound, bound, i);
    for (; i < e; ++i) fast = fast && isWholeShift(s[i]);
    if (fast) return true;
    for (i = b; i < e; ++i)
        if (!isWholeShift(s[i])) return false;
    return true;
}

}  // namespace shift_check_detail

// Every one of s[0, count) is a usable shift value, or the call raises
// "inputsMustBeIntegers"; the outcome is that of stopping at the first that
// is not, and nothing has been written either way. Double values take the
// range check of double values, over every finite double.
template <class F>
void checkWholeShifts(const F* s, std::size_t count) {
    bool whole;
    if constexpr (std::is_same_v<F, double>) {
        constexpr double max = std::numeric_limits<double>::max();
        whole = allFitRange(s, count, {-max, max, false});
    } else {
        whole = allBlocksPass(count, [s](std::size_t b, std::size_t e) {
            return shift_check_detail::blockIsWhole(s, b, e);
        });
    }
    if (!whole) raise<ORVANE::bitshift::inputsMustBeIntegers>();
}

}  // namespace bitfcns
