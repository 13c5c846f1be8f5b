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

// b is a whole number from 1 to Width. Integer positions are tested on all
// their bits: b - 1 in B's unsigned twin, so 0 and negative values wrap
// above any width. Floating positions: ordered range tests, then finite,
// then whole (the floor is taken only of values from 1 to Width).
template <unsigned Width, class B>
inline bool bitPositionFits(B b) noexcept {
    if constexpr (std::is_floating_point_v<B>) {
        if (b < B{1}) return false;
        if (b > static_cast<B>(Width)) return false;
        if (!(std::numeric_limits<B>::max() >= std::fabs(b))) return false;
        if constexpr (std::is_same_v<B, float>)
            return floorFloat(b) == b;
        else
            return floorDouble(b) == b;
    } else {
        using U = std::make_unsigned_t<B>;
        return static_cast<U>(static_cast<U>(b) - 1u) <= static_cast<U>(Width - 1);
    }
}

namespace detail {
// The lanes in which a block of positions is tested: B's unsigned twin for
// integer positions.
template <class B, bool = std::is_integral_v<B>>
struct CheckLane {
    using type = unsigned;
};
template <class B>
struct CheckLane<B, true> {
    using type = std::make_unsigned_t<B>;
};
}  // namespace detail

// Raises "ORVANE:bitSetGet:BITOutOfRange" unless every position fits: the
// one scalar position (strideBit 0) whatever n is, else bit[0, n). Whole
// blocks are tested without an early exit, in lanes of B's width, so that
// the test vectorises; the outcome is that of stopping at the first bad
// position, and nothing has been written either way.
template <unsigned Width, class B>
void checkBitPositions(const B* bit, std::size_t strideBit, std::size_t n) {
    constexpr std::size_t block = 64;
    using Lane = typename detail::CheckLane<B>::type;
    const std::size_t count = strideBit == 0 ? 1 : n;
    std::size_t i = 0;
    for (; count - i >= block; i += block) {
        Lane bad = 0;
        for (std::size_t j = 0; j < block; ++j) bad |= static_cast<Lane>(!bitPositionFits<Width>(bit[i + j]));
        if (bad) raise<ORVANE::bitSetGet::BITOutOfRange>();
    }
    for (; i < count; ++i)
        if (!bitPositionFits<Width>(bit[i])) raise<ORVANE::bitSetGet::BITOutOfRange>();
}

}  // namespace bitfcns
