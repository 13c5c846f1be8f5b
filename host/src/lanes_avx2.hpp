// The stand-in's lane kit of 256-bit AVX2 registers: four doubles, or four
// 64-bit integers, at a time, with the members of Sse2Lanes. Include it
// only between KASTANDIN_AVX2_BEGIN and KASTANDIN_AVX2_END (targets.hpp), after
// <immintrin.h>.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace kastandin::avx2 {

struct Avx2Lanes {
    using D = __m256d;
    using I = __m256i;
    static constexpr std::size_t size = 4;

    static D load(const double* p) noexcept { return _mm256_loadu_pd(p); }
    static void store(double* p, D v) noexcept { _mm256_storeu_pd(p, v); }
    static I loadInt(const void* p) noexcept { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    // The first k lanes from p, k below size; the others 0 (and not read).
    static I firstLanes(std::size_t k) noexcept {
        return _mm256_cmpgt_epi64(_mm256_set1_epi64x(static_cast<long long>(k)), _mm256_setr_epi64x(0, 1, 2, 3));
    }
    static D loadFirst(const double* p, std::size_t k) noexcept { return _mm256_maskload_pd(p, firstLanes(k)); }
    static I loadFirstInt(const void* p, std::size_t k) noexcept {
        return _mm256_maskload_epi64(static_cast<const long long*>(p), firstLanes(k));
    }
    static void storeInt(void* p, I v) noexcept { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    static D splat(double x) noexcept { return _mm256_set1_pd(x); }
    static I splat64(std::int64_t x) noexcept { return _mm256_set1_epi64x(x); }
    static D allOnes() noexcept { return _mm256_castsi256_pd(_mm256_set1_epi32(-1)); }

    static D add(D a, D b) noexcept { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) noexcept { return _mm256_sub_pd(a, b); }
    static D bitAnd(D a, D b) noexcept { return _mm256_and_pd(a, b); }
    static D eq(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    static D lt(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static D le(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
    static D ge(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static bool allSet(D mask) noexcept { return _mm256_movemask_pd(mask) == 15; }

    static I bits(D v) noexcept { return _mm256_castpd_si256(v); }
    static D fromBits(I v) noexcept { return _mm256_castsi256_pd(v); }
    static I bitAnd(I a, I b) noexcept { return _mm256_and_si256(a, b); }
    static I bitOr(I a, I b) noexcept { return _mm256_or_si256(a, b); }
    static I bitXor(I a, I b) noexcept { return _mm256_xor_si256(a, b); }
    static I high32(I v) noexcept { return _mm256_srli_epi64(v, 32); }

    // All-ones in each lane whose value is whole: truncation leaves it as
    // it is (infinities included; a NaN fails the comparison).
    static D whole(D x) noexcept {
        return _mm256_cmp_pd(_mm256_round_pd(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC), x, _CMP_EQ_OQ);
    }

    // Each lane's whole value x, -2^63 <= x < 2^64, as the 64-bit pattern
    // of x: the significand with its leading 1, shifted by the exponent
    // (right below 2^52, left from 2^52; a count of 64 or more, which one
    // of the two always has, gives 0, and both give 0 for a zero), negated
    // for a negative x (-0.0 gives 0 either way).
    static I wholeToBits64(D x) noexcept {
        const I b = _mm256_castpd_si256(x);
        const I e = _mm256_and_si256(_mm256_srli_epi64(b, 52), _mm256_set1_epi64x(0x7FF));
        const I m = _mm256_or_si256(_mm256_and_si256(b, _mm256_set1_epi64x(0xFFFFFFFFFFFFF)),
                                    _mm256_set1_epi64x(0x10000000000000));
        const I bias = _mm256_set1_epi64x(1075);
        const I mag = _mm256_or_si256(_mm256_srlv_epi64(m, _mm256_sub_epi64(bias, e)),
                                      _mm256_sllv_epi64(m, _mm256_sub_epi64(e, bias)));
        const I neg = _mm256_cmpgt_epi64(_mm256_setzero_si256(), b);
        return _mm256_sub_epi64(_mm256_xor_si256(mag, neg), neg);
    }
};

}  // namespace kastandin::avx2
