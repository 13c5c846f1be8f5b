// The kit of 128-bit SSE2 registers: two doubles, or two 64-bit integers,
// at a time, integer lanes of 8 to 64 bits, and four single values. Vector
// rules are written once over a kit K (K::D, K::I, K::add, ...); avx2.hpp is
// the 256-bit kit with the same members. Its code is compiled into each
// library that includes it, hidden (kit/target.hpp).
#pragma once

#include "kit/target.hpp"

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kit {
namespace KIT_HIDDEN sse2 {

struct Lanes {
    using D = __m128d;  // doubles
    using I = __m128i;  // 64-bit integers, or integer lanes of any width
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

    // ---- integer lanes of 8, 16, 32 and 64 bits ----------------------------

    static constexpr std::size_t bytes = 16;

    // One register from p, which is 16-byte aligned; or from any p.
    static I loadAt(const void* p) noexcept { return _mm_load_si128(static_cast<const __m128i*>(p)); }
    static I loadAny(const void* p) noexcept { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    // One register to p, aligned to `bytes` (Stream: past the caches); or to any p.
    template <bool Stream>
    static void storeAt(void* p, I v) noexcept {
        if constexpr (Stream) _mm_stream_si128(static_cast<__m128i*>(p), v);
        else _mm_store_si128(static_cast<__m128i*>(p), v);
    }
    static void storeAny(void* p, I v) noexcept { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
    // Orders the stores past the caches before every later store.
    static void fence() noexcept { _mm_sfence(); }

    // Every lane of the width of T holding x.
    template <class T>
    static I splatInt(T x) noexcept {
        if constexpr (sizeof(T) == 1) return _mm_set1_epi8(static_cast<char>(x));
        else if constexpr (sizeof(T) == 2) return _mm_set1_epi16(static_cast<short>(x));
        else if constexpr (sizeof(T) == 4) return _mm_set1_epi32(static_cast<int>(x));
        else return _mm_set1_epi64x(static_cast<long long>(x));
    }

    // Lanes of W bits: wrapping sums and differences, all-ones where equal /
    // where a > b (signed; W up to 32).
    template <unsigned W>
    static I add(I a, I b) noexcept {
        if constexpr (W == 8) return _mm_add_epi8(a, b);
        else if constexpr (W == 16) return _mm_add_epi16(a, b);
        else if constexpr (W == 32) return _mm_add_epi32(a, b);
        else return _mm_add_epi64(a, b);
    }
    template <unsigned W>
    static I sub(I a, I b) noexcept {
        if constexpr (W == 8) return _mm_sub_epi8(a, b);
        else if constexpr (W == 16) return _mm_sub_epi16(a, b);
        else if constexpr (W == 32) return _mm_sub_epi32(a, b);
        else return _mm_sub_epi64(a, b);
    }
    template <unsigned W>
    static I eq(I a, I b) noexcept {
        if constexpr (W == 8) return _mm_cmpeq_epi8(a, b);
        else if constexpr (W == 16) return _mm_cmpeq_epi16(a, b);
        else return _mm_cmpeq_epi32(a, b);
    }
    template <unsigned W>
    static I gt(I a, I b) noexcept {
        if constexpr (W == 8) return _mm_cmpgt_epi8(a, b);
        else if constexpr (W == 16) return _mm_cmpgt_epi16(a, b);
        else return _mm_cmpgt_epi32(a, b);
    }
    // Unsigned minimum of 8-bit lanes.
    static I minU8(I a, I b) noexcept { return _mm_min_epu8(a, b); }
    // Unsigned minimum of 16-bit lanes: a less what a exceeds b by.
    static I minU16(I a, I b) noexcept { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
    // Signed minimum and maximum of 16-bit lanes.
    static I min16(I a, I b) noexcept { return _mm_min_epi16(a, b); }
    static I max16(I a, I b) noexcept { return _mm_max_epi16(a, b); }

    // Lanes of W bits (16, 32 or 64) shifted by one count (0 to W - 1, a
    // larger one gives 0, or the sign fill for the arithmetic shift): left,
    // right logically, right arithmetically (W = 16 or 32).
    template <unsigned W>
    static I shiftLeftLanes(I v, Count k) noexcept {
        if constexpr (W == 16) return _mm_sll_epi16(v, k);
        else if constexpr (W == 32) return _mm_sll_epi32(v, k);
        else return _mm_sll_epi64(v, k);
    }
    template <unsigned W>
    static I shiftRightLanes(I v, Count k) noexcept {
        if constexpr (W == 16) return _mm_srl_epi16(v, k);
        else if constexpr (W == 32) return _mm_srl_epi32(v, k);
        else return _mm_srl_epi64(v, k);
    }
    template <unsigned W>
    static I shiftRightArith(I v, Count k) noexcept {
        if constexpr (W == 16) return _mm_sra_epi16(v, k);
        else return _mm_sra_epi32(v, k);
    }
    // 16-bit lanes shifted by K (1 to 15): left, right logically.
    template <int K>
    static I shiftLeft16(I v) noexcept {
        return _mm_slli_epi16(v, K);
    }
    template <int K>
    static I shiftRight16(I v) noexcept {
        return _mm_srli_epi16(v, K);
    }

    // All-ones in each 64-bit lane whose value is negative.
    static I spreadSign64(I v) noexcept { return _mm_srai_epi32(_mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 1, 1)), 31); }

    // 32-bit lanes from -32768 to 32767 of lo, then of hi, as 16-bit lanes in order.
    static I narrow32To16(I lo, I hi) noexcept { return _mm_packs_epi32(lo, hi); }

    // One register of whole single values from any p, limited to [-lim, lim],
    // as 32-bit integers.
    static I limitedInt32(const float* p, float lim) noexcept {
        const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(p), _mm_set1_ps(-lim)), _mm_set1_ps(lim));
        return _mm_cvttps_epi32(v);
    }

    // ---- masks: which lanes a comparison holds in ---------------------------
    // Rules combine and apply masks only through these operations (here a
    // mask is a register of all-ones and zero lanes; another kit may hold
    // them apart). keepWhere gives the lanes of v where m holds, zero
    // elsewhere; zeroWhere the reverse.
    using MaskD = D;  // over double lanes
    using MaskI = I;  // over integer lanes of one width
    static MaskD both(MaskD a, MaskD b) noexcept { return _mm_and_pd(a, b); }
    static MaskD either(MaskD a, MaskD b) noexcept { return _mm_or_pd(a, b); }
    static MaskD allLanes() noexcept { return _mm_castsi128_pd(_mm_set1_epi32(-1)); }
    static bool allTrue(MaskD m) noexcept { return _mm_movemask_pd(m) == 3; }
    // The lanes of a where m holds, of b elsewhere.
    static D select(MaskD m, D a, D b) noexcept { return _mm_or_pd(_mm_and_pd(m, a), _mm_andnot_pd(m, b)); }
    static I select(MaskI m, I a, I b) noexcept { return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b)); }
    static D zeroWhere(MaskD m, D v) noexcept { return _mm_andnot_pd(m, v); }
    static I zeroWhere(MaskI m, I v) noexcept { return _mm_andnot_si128(m, v); }
    static D keepWhere(MaskD m, D v) noexcept { return _mm_and_pd(m, v); }
    static I keepWhere(MaskI m, I v) noexcept { return _mm_and_si128(m, v); }
    static MaskI maskOf(MaskD m) noexcept { return _mm_castpd_si128(m); }

    // The first k lanes from p, k below size (so 1 here); the others 0.
    static D loadFirst(const double* p, std::size_t) noexcept { return _mm_load_sd(p); }
    static I loadFirstInt(const void* p, std::size_t) noexcept {
        return _mm_loadl_epi64(static_cast<const __m128i*>(p));
    }

    // All-ones in each lane whose value is whole (NaN and infinities
    // included: the caller's range test refuses them). Below 2^52, adding
    // and taking away 2^52 rounds a value to a whole number; from 2^52 up
    // every double is whole, and min clamps those to 2^52, which passes.
    // min gives its second operand, x, for a NaN, which then fails.
    static MaskD whole(D x) noexcept {
        const D two52 = _mm_set1_pd(0x1p52);
        const D m = _mm_min_pd(two52, _mm_andnot_pd(_mm_set1_pd(-0.0), x));
        return _mm_cmpeq_pd(_mm_sub_pd(_mm_add_pd(m, two52), two52), m);
    }

    // ---- single values ------------------------------------------------------
    using F = __m128;
    static constexpr std::size_t floats = 4;
    // All-ones in each lane of x[0, floats) whose value lies in [lo, hi] and
    // is whole (it converts to int32 and back unchanged; NaN fails the
    // compares); lo and hi lie inside int32.
    static F wholeWithin(const float* x, F lo, F hi) noexcept {
        const F v = _mm_loadu_ps(x);
        const F isWhole = _mm_cmpeq_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(v)), v);
        return _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(v, lo), _mm_cmple_ps(v, hi)), isWhole);
    }
    static F splatFloat(float x) noexcept { return _mm_set1_ps(x); }
    static F allFloats() noexcept { return _mm_castsi128_ps(_mm_set1_epi32(-1)); }
    static F both(F a, F b) noexcept { return _mm_and_ps(a, b); }
    static bool allTrue(F m) noexcept { return _mm_movemask_ps(m) == 15; }

#include "kit/shared_members.inl"
};

}  // namespace sse2
}  // namespace kit
