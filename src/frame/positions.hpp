// The test of bit positions: whole numbers from 1 to the width of a data
// class, for positions of every integer class, single and double.
#pragma once

#include "frame/all_of.hpp"
#include "frame/whole.hpp"

#include <cstddef>
#include <type_traits>

namespace bitfcns {

// The test of single positions on one target: every one of pos[b, e) is a
// whole number from 1 to width. The sse2 one, and the avx2 one for
// processors that run it (singlesCheck picks it then).
using SinglesCheck = bool (*)(const float* pos, std::size_t b, std::size_t e, float width) noexcept;
SinglesCheck sse2SinglesCheck() noexcept;
SinglesCheck avx2SinglesCheck() noexcept;
SinglesCheck singlesCheck() noexcept;

namespace positions_detail {

// Every one of pos[b, e) is a position of a Width-bit class. An integer b
// passes when b - 1, formed in B's unsigned twin, is below Width: 0 and
// negative positions wrap above it. Width is a power of two, so that test
// is "no bit of b - 1 at or above log2(Width)", which runs at B's own width
// without compares. Single positions go to singlesCheck().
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
        static_assert(std::is_same_v<B, float>);
        return singlesCheck()(pos, b, e, static_cast<float>(Width));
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
