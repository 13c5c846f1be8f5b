// The lane kit of 128-bit SSE2 registers: two doubles, or two 64-bit
// integers, at a time. The double roads' vector code is written once over a
// kit (see double_lanes.hpp); lanes_avx2.hpp is the 256-bit kit.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bitfcns {

struct Sse2Lanes {
    using D = __m128d;  // doubles
    using I = __m128i;  // 64-bit integers
    static constexpr std::size_t size = 2;

    static D load(const double* p) noexcept { return _mm_loadu_pd(p); }
    static void store(double* p, D v) noexcept { _mm_storeu_pd(p, v); }
    static D splat(double x) noexcept { return _mm_set1_pd(x); }
    static I splat64(std::int64_t x) noexcept { return _mm_set1_epi64x(x); }
    static D zeroD() noexcept { return _mm_setzero_pd(); }
    static I zeroI() noexcept { return _mm_setzero_si128(); }

    static D add(D a, D b) noexcept { return _mm_add_pd(a, b); }
    static D sub(D a, D b) noexcept { return _mm_sub_pd(a, b); }
    static D mul(D a, D b) noexcept { return _mm_mul_pd(a, b); }
    static D min(D a, D b) noexcept { return _mm_min_pd(a, b); }
    static D max(D a, D b) noexcept { return _mm_max_pd(a, b); }
    static D bitAnd(D a, D b) noexcept { return _mm_and_pd(a, b); }
    static D bitOr(D a, D b) noexcept { return _mm_or_pd(a, b); }
    static D andNot(D a, D b) noexcept { return _mm_andnot_pd(a, b); }  // ~a & b
    // All-ones lanes where the comparison holds (false for NaN).
    static D lt(D a, D b) noexcept { return _mm_cmplt_pd(a, b); }
    static D le(D a, D b) noexcept { return _mm_cmple_pd(a, b); }
    static D gt(D a, D b) noexcept { return _mm_cmpgt_pd(a, b); }
    static D ge(D a, D b) noexcept { return _mm_cmpge_pd(a, b); }
    static D eq(D a, D b) noexcept { return _mm_cmpeq_pd(a, b); }
    static bool allSet(D mask) noexcept { return _mm_movemask_pd(mask) == 3; }

    static I bits(D v) noexcept { return _mm_castpd_si128(v); }
    static D fromBits(I v) noexcept { return _mm_castsi128_pd(v); }

    static I add64(I a, I b) noexcept { return _mm_add_epi64(a, b); }
    static I sub64(I a, I b) noexcept { return _mm_sub_epi64(a, b); }
    static I bitAnd(I a, I b) noexcept { return _mm_and_si128(a, b); }
    static I bitOr(I a, I b) noexcept { return _mm_or_si128(a, b); }
    static I bitXor(I a, I b) noexcept { return _mm_xor_si128(a, b); }
    static I andNot(I a, I b) noexcept { return _mm_andnot_si128(a, b); }  // ~a & b
    template <int K>
    static I shiftLeft(I v) noexcept {
        return _mm_slli_epi64(v, K);
    }
    template <int K>
    static I shiftRight(I v) noexcept {
        return _mm_srli_epi64(v, K);
    }

    // One shift count (0 to 63) for every lane.
    using Count = __m128i;
    static Count count(int k) noexcept { return _mm_cvtsi32_si128(k); }
    static I shiftLeft(I v, Count k) noexcept { return _mm_sll_epi64(v, k); }
    static I shiftRight(I v, Count k) noexcept { return _mm_srl_epi64(v, k); }

    // Each lane shifted by the count (0 to 63) in the same lane of k; SSE2
    // shifts both lanes by one count, so each lane takes its own shift.
    static I shiftLeftEach(I v, I k) noexcept {
        const I lane0 = _mm_sll_epi64(v, k);
        const I lane1 = _mm_sll_epi64(v, _mm_unpackhi_epi64(k, k));
        return _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(lane1), _mm_castsi128_pd(lane0)));
    }
    static I shiftRightEach(I v, I k) noexcept {
        const I lane0 = _mm_srl_epi64(v, k);
        const I lane1 = _mm_srl_epi64(v, _mm_unpackhi_epi64(k, k));
        return _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(lane1), _mm_castsi128_pd(lane0)));
    }

    // All-ones in lane j where the logical byte v[j] is nonzero.
    static I valueMasks(const std::uint8_t* v) noexcept {
        std::uint16_t two;
        std::memcpy(&two, v, sizeof two);
        I b = _mm_cvtsi32_si128(two);
        b = _mm_unpacklo_epi8(b, b);
        b = _mm_unpacklo_epi16(b, b);
        b = _mm_unpacklo_epi32(b, b);  // byte j in all eight bytes of lane j
        return _mm_xor_si128(_mm_cmpeq_epi8(b, _mm_setzero_si128()), _mm_set1_epi32(-1));
    }

    // Each lane's whole value x, -2^63 <= x < 2^64, as the 64-bit pattern of
    // x (two's complement below 0). x is split at 2^32 into its floor hi and
    // the remainder lo in [0, 2^32), both exact in double; each lands in the
    // low word of its pattern plus 1.5 * 2^52, and the words are joined.
    static I wholeToBits64(D x) noexcept {
        const D magic = _mm_set1_pd(0x1.8p52);
        const D t = _mm_mul_pd(x, _mm_set1_pd(0x1p-32));
        D hi = _mm_sub_pd(_mm_add_pd(t, magic), magic);  // t rounded to an integer
        hi = _mm_sub_pd(hi, _mm_and_pd(_mm_cmpgt_pd(hi, t), _mm_set1_pd(1.0)));
        const D lo = _mm_sub_pd(x, _mm_mul_pd(hi, _mm_set1_pd(0x1p32)));
        const I hiWord = _mm_slli_epi64(_mm_castpd_si128(_mm_add_pd(hi, magic)), 32);
        const I loWord = _mm_and_si128(_mm_castpd_si128(_mm_add_pd(lo, magic)), _mm_set1_epi64x(0xFFFFFFFF));
        return _mm_or_si128(hiWord, loWord);
    }
};

}  // namespace bitfcns
