// bitset's element rule on double data, on the lanes of a lane kit L.
#pragma once

#include "kit/target.hpp"

#include "frame/classes.hpp"

#include <cstdint>

namespace bitfcns::KIT_TARGET {

// Checked double values read as T with the bit at a checked position set
// where the value mask is all-ones and cleared elsewhere, as BitsetFtor
// gives them, computed on the 64-bit extension of each value.
template <class L, class T>
struct BitsetLanes {
    using D = typename L::D;
    using I = typename L::I;

    // A position per lane.
    D operator()(D a, D b, I v) const noexcept {
        const I k = L::shiftCounts(L::sub(b, L::splat(1.0)));
        return assign(a, L::shiftLeftEach(L::splat64(1), k), v);
    }

    // One position for every lane.
    struct Uniform {
        I bit;
        explicit Uniform(double b) noexcept
            : bit(L::splat64(static_cast<std::int64_t>(std::uint64_t{1} << (static_cast<int>(b) - 1)))) {}
        D operator()(D a, I v) const noexcept { return assign(a, bit, v); }
    };

    // a with the bits of `bit` set in the lanes where v is all-ones and
    // cleared elsewhere, read in T's width.
    static D assign(D a, I bit, I v) noexcept {
        const I x = L::template toInt64<T>(a);
        return L::template lowBitsToDouble<T>(L::bitOr(L::andNot(bit, x), L::keepWhere(v, bit)));
    }
};

}  // namespace bitfcns::KIT_TARGET
