// The check of bitset's bit positions against the width of the data class.
#pragma once

#include "frame/ids_bitsetget.hpp"
#include "frame/msgid.hpp"
#include "frame/whole.hpp"

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

namespace bitfcns {

// b is a whole number from 1 to width. Integer positions are tested on all
// their bits: b - 1 in B's unsigned twin, so 0 and negative values wrap
// above any width. Floating positions: ordered range tests, then finite,
// then whole (the floor is taken only of values from 1 to width).
template <class B>
inline bool bitPositionFits(B b, unsigned width) noexcept {
    if constexpr (std::is_floating_point_v<B>) {
        if (b < B{1}) return false;
        if (b > static_cast<B>(width)) return false;
        if (!(std::numeric_limits<B>::max() >= std::fabs(b))) return false;
        if constexpr (std::is_same_v<B, float>)
            return floorFloat(b) == b;
        else
            return floorDouble(b) == b;
    } else {
        using U = std::make_unsigned_t<B>;
        const U d = static_cast<U>(static_cast<U>(b) - 1u);
        return d < width;
    }
}

// Raises "ORVANE:bitSetGet:BITOutOfRange" unless every position fits: the
// one scalar position (strideBit 0) whatever n is, else bit[0, n). Whole
// blocks are tested without an early exit, so that the test vectorises; the
// outcome is that of stopping at the first bad position, and nothing has
// been written either way.
template <class B>
void checkBitPositions(const B* bit, std::size_t strideBit, std::size_t n, unsigned width) {
    constexpr std::size_t block = 64;
    const std::size_t count = strideBit == 0 ? 1 : n;
    std::size_t i = 0;
    for (; count - i >= block; i += block) {
        unsigned bad = 0;
        for (std::size_t j = 0; j < block; ++j) bad |= !bitPositionFits(bit[i + j], width);
        if (bad) raise<ORVANE::bitSetGet::BITOutOfRange>();
    }
    for (; i < count; ++i)
        if (!bitPositionFits(bit[i], width)) raise<ORVANE::bitSetGet::BITOutOfRange>();
}

}  // namespace bitfcns
