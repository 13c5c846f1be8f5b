// The test of bit positions: whole numbers from 1 to the width of a data
// class, for positions of every integer class, single and double.
#pragma once

#include "frame/all_of.hpp"
#include "frame/whole.hpp"
#include "kit/sse2.hpp"

#include <cstddef>
#include <type_traits>

namespace bitfcns {

namespace positions_detail {

// Every one of pos[b, e) is a position of a Width-bit class. An integer b
// passes when b - 1, formed in B's unsigned twin, is below Width: 0 and
// negative positions wrap above it. Width is a power of two, so that test
// is "no bit of b - 1 at or above log2(Width)", which runs at B's own width
// without compares. Single positions pass when 1 <= x <= Width and x
// converts to int32 and back unchanged; NaN fails the compares.
template <unsigned Width, class B>
bool blockFits(const B* pos, std::size_t b, std::size_t e) noexcept {
    static_assert((Width & (Width - 1)) == 0);
    if constexpr (std::is_integral_v<B>) {
        using U = std::make_unsigned_t<B>;
        constexpr U high = static_cast<U>(~static_cast<U>(Width - 1));
        U bad = 0;
        for (std::size_t i = b; i < e; ++i) bad |= static_cast<U>(static_cast<U>(static_cast<U>(pos[i]) - 1u) & high);
        return bad == 0;
    } else {
        std::size_t i;
        bool ok = kit::sse2::Lanes::floatsWholeWithin(pos, b, e, B{1}, static_cast<B>(Width), i);
        for (; i < e; ++i) {
            const B x = pos[i];
            ok = ok && x >= B{1} && x <= static_cast<B>(Width) && static_cast<B>(static_cast<int>(x)) == x;
        }
        return ok;
    }
}

}  // namespace positions_detail

// Every one of pos[0, count) is a whole number from 1 to Width. Long runs
// are tested on TBB's worker threads (allBlocksPass); double positions take
// the range check of double values.
template <unsigned Width, class B>
bool positionsFit(const B* pos, std::size_t count) {
    if constexpr (std::is_same_v<B, double>) {
        return allFitRange(pos, count, {1.0, static_cast<double>(Width), false});
    } else {
        return allBlocksPass(count, [pos](std::size_t b, std::size_t e) {
            return positions_detail::blockFits<Width>(pos, b, e);
        });
    }
}

}  // namespace bitfcns
