// The test of bit positions: whole numbers from 1 to the width of a data
// class, for positions of every integer class, single and double.
#pragma once

#include "frame/all_of.hpp"

#include <emmintrin.h>

#include <cstddef>
#include <type_traits>

namespace bitfcns {

namespace positions_detail {

// Every one of pos[b, e) is a position of a Width-bit class. An integer b
// passes when b - 1, formed in B's unsigned twin, is below Width: 0 and
// negative positions wrap above it. Width is a power of two, so that test
// is "no bit of b - 1 at or above log2(Width)", which runs at B's own width
// without compares. Single and double positions pass when 1 <= x <= Width
// and x converts to int32 and back unchanged; NaN fails the compares.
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
        static_assert(std::is_same_v<B, float> || std::is_same_v<B, double>);
        constexpr std::size_t L = 16 / sizeof(B);
        std::size_t i = b;
        int ok;
        if constexpr (std::is_same_v<B, double>) {
            const __m128d lo = _mm_set1_pd(1.0), hi = _mm_set1_pd(Width);
            __m128d all = _mm_castsi128_pd(_mm_set1_epi32(-1));
            for (; i + L <= e; i += L) {
                const __m128d x = _mm_loadu_pd(pos + i);
                const __m128d whole = _mm_cmpeq_pd(_mm_cvtepi32_pd(_mm_cvttpd_epi32(x)), x);
                all = _mm_and_pd(all, _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(x, lo), _mm_cmple_pd(x, hi)), whole));
            }
            ok = _mm_movemask_pd(all) == 3;
        } else {
            const __m128 lo = _mm_set1_ps(1.0f), hi = _mm_set1_ps(Width);
            __m128 all = _mm_castsi128_ps(_mm_set1_epi32(-1));
            for (; i + L <= e; i += L) {
                const __m128 x = _mm_loadu_ps(pos + i);
                const __m128 whole = _mm_cmpeq_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(x)), x);
                all = _mm_and_ps(all, _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(x, lo), _mm_cmple_ps(x, hi)), whole));
            }
            ok = _mm_movemask_ps(all) == 15;
        }
        for (; i < e; ++i) {
            const B x = pos[i];
            ok = ok && x >= B{1} && x <= static_cast<B>(Width) && static_cast<B>(static_cast<int>(x)) == x;
        }
        return ok;
    }
}

}  // namespace positions_detail

// Every one of pos[0, count) is a whole number from 1 to Width. Long runs
// are tested on TBB's worker threads (allBlocksPass).
template <unsigned Width, class B>
bool positionsFit(const B* pos, std::size_t count) {
    return allBlocksPass(count, [pos](std::size_t b, std::size_t e) {
        return positions_detail::blockFits<Width>(pos, b, e);
    });
}

}  // namespace bitfcns
