// The lane kit of 256-bit AVX2 registers: four doubles, or four 64-bit
// integers, at a time, with the same members as Sse2Lanes. Include it only
// between BITFCNS_AVX2_BEGIN and BITFCNS_AVX2_END (frame/cpu.hpp), after
// <immintrin.h>.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bitfcns {

struct Avx2Lanes {
    using D = __m256d;
    using I = __m256i;
    static constexpr std::size_t size = 4;

    static D load(const double* p) noexcept { return _mm256_loadu_pd(p); }
    static void store(double* p, D v) noexcept { _mm256_storeu_pd(p, v); }
    static D splat(double x) noexcept { return _mm256_set1_pd(x); }
    static I splat64(std::int64_t x) noexcept { return _mm256_set1_epi64x(x); }
    static D zeroD() noexcept { return _mm256_setzero_pd(); }
    static I zeroI() noexcept { return _mm256_setzero_si256(); }

    static D add(D a, D b) noexcept { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) noexcept { return _mm256_sub_pd(a, b); }
    static D mul(D a, D b) noexcept { return _mm256_mul_pd(a, b); }
    static D min(D a, D b) noexcept { return _mm256_min_pd(a, b); }
    static D max(D a, D b) noexcept { return _mm256_max_pd(a, b); }
    static D bitAnd(D a, D b) noexcept { return _mm256_and_pd(a, b); }
    static D bitOr(D a, D b) noexcept { return _mm256_or_pd(a, b); }
    static D andNot(D a, D b) noexcept { return _mm256_andnot_pd(a, b); }
    static D lt(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static D le(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
    static D gt(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static D ge(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static D eq(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    static bool allSet(D mask) noexcept { return _mm256_movemask_pd(mask) == 15; }

    static I bits(D v) noexcept { return _mm256_castpd_si256(v); }
    static D fromBits(I v) noexcept { return _mm256_castsi256_pd(v); }

    static I add64(I a, I b) noexcept { return _mm256_add_epi64(a, b); }
    static I sub64(I a, I b) noexcept { return _mm256_sub_epi64(a, b); }
    static I bitAnd(I a, I b) noexcept { return _mm256_and_si256(a, b); }
    static I bitOr(I a, I b) noexcept { return _mm256_or_si256(a, b); }
    static I bitXor(I a, I b) noexcept { return _mm256_xor_si256(a, b); }
    static I andNot(I a, I b) noexcept { return _mm256_andnot_si256(a, b); }
    template <int K>
    static I shiftLeft(I v) noexcept {
        return _mm256_slli_epi64(v, K);
    }
    template <int K>
    static I shiftRight(I v) noexcept {
        return _mm256_srli_epi64(v, K);
    }

    using Count = __m128i;
    static Count count(int k) noexcept { return _mm_cvtsi32_si128(k); }
    static I shiftLeft(I v, Count k) noexcept { return _mm256_sll_epi64(v, k); }
    static I shiftRight(I v, Count k) noexcept { return _mm256_srl_epi64(v, k); }

    // Counts from 64 up give 0.
    static I shiftLeftEach(I v, I k) noexcept { return _mm256_sllv_epi64(v, k); }
    static I shiftRightEach(I v, I k) noexcept { return _mm256_srlv_epi64(v, k); }

    static I valueMasks(const std::uint8_t* v) noexcept {
        std::uint32_t four;
        std::memcpy(&four, v, sizeof four);
        const I b = _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(static_cast<int>(four)));
        return _mm256_xor_si256(_mm256_cmpeq_epi64(b, _mm256_setzero_si256()), _mm256_set1_epi32(-1));
    }

    // Each lane's whole value x, -2^63 <= x < 2^64, as the 64-bit pattern of
    // x: the significand with its leading 1, shifted by the exponent (right
    // below 2^52, left from 2^53; one of the two counts is out of range and
    // gives 0, and both give 0 for a zero), negated for a negative x.
    static I wholeToBits64(D x) noexcept {
        const I b = _mm256_castpd_si256(x);
        const I e = _mm256_and_si256(_mm256_srli_epi64(b, 52), _mm256_set1_epi64x(0x7FF));
        const I m = _mm256_or_si256(_mm256_and_si256(b, _mm256_set1_epi64x(0xFFFFFFFFFFFFF)),
                                    _mm256_set1_epi64x(0x10000000000000));
        const I bias = _mm256_set1_epi64x(1075);
        const I mag = _mm256_or_si256(_mm256_srlv_epi64(m, _mm256_sub_epi64(bias, e)),
                                      _mm256_sllv_epi64(m, _mm256_sub_epi64(e, bias)));
        const I neg = _mm256_castpd_si256(_mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_LT_OQ));
        return _mm256_sub_epi64(_mm256_xor_si256(mag, neg), neg);
    }
};

}  // namespace bitfcns
