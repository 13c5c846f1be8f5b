// The check of bitset's bit positions against the width of the data class.
#pragma once

#include "frame/all_of.hpp"
#include "frame/ids_bitsetget.hpp"
#include "frame/msgid.hpp"
#include "frame/whole.hpp"

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

namespace bitfcns {

// b is a whole number from 1 to Width. Integer positions are tested on all
// their bits: b - 1 in B's unsigned twin, so 0 and negative values wrap
// above any width. Single positions: ordered range tests, then finite, then
// whole (the floor is taken only of values from 1 to Width). Double
// positions take the shared range test (checkBitPositions).
template <unsigned Width, class B>
inline bool bitPositionFits(B b) noexcept {
    if constexpr (std::is_same_v<B, float>) {
        if (b < 1.0f) return false;
        if (b > static_cast<float>(Width)) return false;
        if (!(std::numeric_limits<float>::max() >= std::fabs(b))) return false;
        return floorFloat(b) == b;
    } else {
        static_assert(std::is_integral_v<B>);
        using U = std::make_unsigned_t<B>;
        return static_cast<U>(static_cast<U>(b) - 1u) <= static_cast<U>(Width - 1);
    }
}

// Raises "ORVANE:bitSetGet:BITOutOfRange" unless every position fits: the
// one scalar position (strideBit 0) whatever n is, else bit[0, n). The test
// runs in branch-free blocks, so that it vectorises (double positions as
// whole numbers from 1 to Width, by the shared range test); the outcome is
// that of stopping at the first bad position, and nothing has been written
// either way.
template <unsigned Width, class B>
void checkBitPositions(const B* bit, std::size_t strideBit, std::size_t n) {
    const std::size_t count = strideBit == 0 ? 1 : n;
    bool fits;
    if constexpr (std::is_same_v<B, double>)
        fits = allFitRange(bit, count, IntegerRange{1.0, static_cast<double>(Width), false});
    else
        fits = allOfBlocks(bit, count, [](B b) { return bitPositionFits<Width>(b); });
    if (!fits) raise<ORVANE::bitSetGet::BITOutOfRange>();
}

}  // namespace bitfcns
