// bitget's element rule on double data, on the lanes of a lane kit L.
#pragma once

#include "kit/target.hpp"

#include "frame/classes.hpp"

namespace bitfcns::KIT_TARGET {

// The bit at a checked position of checked double values read as T, as
// BitgetFtor gives it: bit k of the 64-bit extension of the value is bit k
// of its pattern in T for every k below T's width.
template <class L, class T>
struct BitgetLanes {
    using D = typename L::D;
    using I = typename L::I;

    // A position per lane.
    D operator()(D a, D b, I) const noexcept {
        const I k = L::shiftCounts(L::sub(b, L::splat(1.0)));
        return bitAsDouble(L::shiftRightEach(L::template toInt64<T>(a), k));
    }

    // One position for every lane.
    struct Uniform {
        typename L::Count k;
        explicit Uniform(double b) noexcept : k(L::count(static_cast<int>(b) - 1)) {}
        D operator()(D a, I) const noexcept { return bitAsDouble(L::shiftRight(L::template toInt64<T>(a), k)); }
    };

    // 1.0 where bit 0 of the lane is set, +0.0 where it is clear.
    static D bitAsDouble(I v) noexcept {
        const I bit = L::bitAnd(v, L::splat64(1));
        return L::bitAnd(L::fromBits(L::sub64(L::zeroI(), bit)), L::splat(1.0));
    }
};

}  // namespace bitfcns::KIT_TARGET
