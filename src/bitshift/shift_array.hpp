// The shift of each element by its own shift value.
#pragma once

#include "bitshift/shift_each.hpp"
#include "bitshift/shift_each_lanes.hpp"
#include "bitshift/shift_ops.hpp"
#include "frame/cpu.hpp"
#include "kit/sse2.hpp"

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace bitfcns {

// A shift value limited to [-W, W], compared in its own type: every value
// at or beyond +-W acts as +-W. Single and double values are whole and
// finite; integer values may be anything.
template <int W, class N>
constexpr int clampShift(N s) noexcept {
    if constexpr (std::is_unsigned_v<N>) return s >= static_cast<N>(W) ? W : static_cast<int>(s);
    else return s >= static_cast<N>(W) ? W : s <= static_cast<N>(-W) ? -W : static_cast<int>(s);
}

// a shifted by s: left for s > 0, right for s <= 0 (arithmetic for a signed
// A); once |s| reaches the width w the result is 0, or -1 for a negative a
// of a signed class shifted right. Both directions are computed and one is
// chosen, so that the element loop has no branch that depends on the data.
template <class A, class N>
struct bitshiftVVFtor {
    static constexpr bool avx2Clone = true;
    int w;

    A operator()(A a, N s) const {
        // w is A's width; the rule takes it from A, so that the bounds fold
        // into the vector loop as constants.
        constexpr int W = static_cast<int>(IntTraits<A>::width);
        const int c = clampShift<W>(s);
        const unsigned left = static_cast<unsigned>(std::max(c, 0));
        const unsigned right = static_cast<unsigned>(std::max(-c, 0));
        const A shiftedLeft = left < W ? shiftLeftBits(a, left) : A{0};
        A shiftedRight;
        if constexpr (IntTraits<A>::isSigned) {
            // A right shift by w or more fills with the sign, as one by w - 1.
            shiftedRight = shiftRightBits(a, std::min(right, static_cast<unsigned>(W - 1)));
        } else {
            shiftedRight = right < W ? shiftRightBits(a, right) : A{0};
        }
        return c > 0 ? shiftedLeft : shiftedRight;
    }

    // The same rule on whole registers, where the classes allow
    // (kShiftEachLanes): writes out[b, r) from a and s and returns r, the
    // element loop doing the rest.
    static std::size_t vectorRun(A* out, std::size_t b, std::size_t e, const A* a, const N* s) noexcept
        requires kShiftEachLanes<A, N>
    {
        const ShiftEachRun<A, N> run =
            useAvx2() ? shiftEachAvx2Run<A, N>() : &sse2::shiftEachRun<kit::sse2::Lanes, A, N>;
        return run(out, a, s, b, e);
    }
};

}  // namespace bitfcns
