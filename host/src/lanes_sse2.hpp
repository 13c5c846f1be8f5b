// The stand-in's lane kit of 128-bit SSE2 registers: two doubles, or two
// 64-bit integers, at a time. lanes_avx2.hpp has the same members four
// lanes wide; the rules of convert_rules.hpp are written once over either.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace kastandin::sse2 {

struct Sse2Lanes {
    using D = __m128d;
    using I = __m128i;
    static constexpr std::size_t size = 2;

    static D load(const double* p) noexcept { return _mm_loadu_pd(p); }
    static void store(double* p, D v) noexcept { _mm_storeu_pd(p, v); }
    static I loadInt(const void* p) noexcept { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    // The first k lanes from p, k below size (so 1 here); the others 0.
    static D loadFirst(const double* p, std::size_t) noexcept { return _mm_load_sd(p); }
    static I loadFirstInt(const void* p, std::size_t) noexcept {
        return _mm_loadl_epi64(static_cast<const __m128i*>(p));
    }
    static void storeInt(void* p, I v) noexcept { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
    static D splat(double x) noexcept { return _mm_set1_pd(x); }
    static I splat64(std::int64_t x) noexcept { return _mm_set1_epi64x(x); }
    static D allOnes() noexcept { return _mm_castsi128_pd(_mm_set1_epi32(-1)); }

    static D add(D a, D b) noexcept { return _mm_add_pd(a, b); }
    static D sub(D a, D b) noexcept { return _mm_sub_pd(a, b); }
    static D bitAnd(D a, D b) noexcept { return _mm_and_pd(a, b); }
    static D eq(D a, D b) noexcept { return _mm_cmpeq_pd(a, b); }
    static D lt(D a, D b) noexcept { return _mm_cmplt_pd(a, b); }
    static D le(D a, D b) noexcept { return _mm_cmple_pd(a, b); }
    static D ge(D a, D b) noexcept { return _mm_cmpge_pd(a, b); }
    static bool allSet(D mask) noexcept { return _mm_movemask_pd(mask) == 3; }

    static I bits(D v) noexcept { return _mm_castpd_si128(v); }
    static D fromBits(I v) noexcept { return _mm_castsi128_pd(v); }
    static I bitAnd(I a, I b) noexcept { return _mm_and_si128(a, b); }
    static I bitOr(I a, I b) noexcept { return _mm_or_si128(a, b); }
    static I bitXor(I a, I b) noexcept { return _mm_xor_si128(a, b); }
    static I high32(I v) noexcept { return _mm_srli_epi64(v, 32); }

    // All-ones in each lane whose value is whole (NaN and infinities
    // included: the caller's range test refuses them). Below 2^52, adding
    // and taking away 2^52 rounds a value to a whole number; from 2^52 up
    // every double is whole, and min clamps those to 2^52, which passes.
    // min gives its second operand, x, for a NaN, which then fails.
    static D whole(D x) noexcept {
        const D two52 = _mm_set1_pd(0x1p52);
        const D m = _mm_min_pd(two52, _mm_andnot_pd(_mm_set1_pd(-0.0), x));
        return _mm_cmpeq_pd(_mm_sub_pd(_mm_add_pd(m, two52), two52), m);
    }

    // Each lane's whole value x, -2^63 <= x < 2^64, as the 64-bit pattern
    // of x. x = h * 2^32 + l with h = floor(x / 2^32) and 0 <= l < 2^32,
    // both found exactly in double (t is x / 2^32 rounded to a whole
    // number, h one less where that rounded up); the low 32 bits of the
    // encoding of 1.5 * 2^52 + v hold a whole v of magnitude below 2^31.
    static I wholeToBits64(D x) noexcept {
        const D magic = _mm_set1_pd(0x1.8p52);
        const D v = _mm_mul_pd(x, _mm_set1_pd(0x1p-32));
        const D t = _mm_sub_pd(_mm_add_pd(v, magic), magic);
        const D h = _mm_sub_pd(t, _mm_and_pd(_mm_cmpgt_pd(t, v), _mm_set1_pd(1.0)));
        const D l = _mm_sub_pd(x, _mm_mul_pd(h, _mm_set1_pd(0x1p32)));
        const I hb = _mm_castpd_si128(_mm_add_pd(h, magic));
        const I lb = _mm_castpd_si128(_mm_add_pd(l, magic));
        return _mm_or_si128(_mm_slli_epi64(hb, 32), _mm_and_si128(lb, _mm_set1_epi64x(0xFFFFFFFF)));
    }
};

}  // namespace kastandin::sse2
