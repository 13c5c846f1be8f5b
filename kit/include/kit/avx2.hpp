// The kit of 256-bit AVX2 registers: four doubles, or four 64-bit integers,
// at a time, integer lanes of 8 to 64 bits, and eight single values, with
// the members of the SSE2 kit (sse2.hpp). Include it only inside
// KIT_AVX2_BEGIN and KIT_AVX2_END (kit/target.hpp), after every other
// header.
#pragma once

#include "kit/target.hpp"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kit {
namespace KIT_HIDDEN avx2 {

// Wraps AVX2 instructions as static members of a type without state, so that loop code can be
// written once against the member names and take the register width from size, bytes and floats.
// Comparisons give masks, all-ones or all-zero in each lane, which flow into both, either, select,
// keepWhere, zeroWhere and allTrue. Doubles and integers share the same registers, and bits and
// fromBits move between the two views at no cost. Code that stores with streaming must call fence
// before other threads are told of the data.
struct Lanes {
    using D = __m256d;
    using I = __m256i;  // 64-bit integers, or integer lanes of any width
    static constexpr std::size_t size = 4;

    // No alignment is needed here or in store.
    static D load(const double* p) noexcept { return _mm256_loadu_pd(p); }
    static void store(double* p, D v) noexcept { _mm256_storeu_pd(p, v); }
    static D splat(double x) noexcept { return _mm256_set1_pd(x); }
    static I splat64(std::int64_t x) noexcept { return _mm256_set1_epi64x(x); }
    static D zeroD() noexcept { return _mm256_setzero_pd(); }
    static I zeroI() noexcept { return _mm256_setzero_si256(); }

    static D add(D a, D b) noexcept { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) noexcept { return _mm256_sub_pd(a, b); }
    static D mul(D a, D b) noexcept { return _mm256_mul_pd(a, b); }
    // Order matters in min and max: when either operand is a NaN the result is b, so min(NaN, 1)
    // is 1 but min(1, NaN) is NaN.
    static D min(D a, D b) noexcept { return _mm256_min_pd(a, b); }
    static D max(D a, D b) noexcept { return _mm256_max_pd(a, b); }
    static D bitAnd(D a, D b) noexcept { return _mm256_and_pd(a, b); }
    static D bitOr(D a, D b) noexcept { return _mm256_or_pd(a, b); }
    // Complements the first operand: ~a & b.
    static D andNot(D a, D b) noexcept { return _mm256_andnot_pd(a, b); }
    // The five comparisons are ordered: a lane holding a NaN gives all zeros, eq of a NaN with
    // itself included.
    static D lt(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static D le(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
    static D gt(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static D ge(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static D eq(D a, D b) noexcept { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }

    // Reinterprets the bits without converting: 1.0 becomes 0x3FF0000000000000.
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
    // One count for all lanes. It is zero-extended, so a negative k acts as a huge count and the
    // logical shifts give 0.
    static Count count(int k) noexcept { return _mm_cvtsi32_si128(k); }
    static I shiftLeft(I v, Count k) noexcept { return _mm256_sll_epi64(v, k); }
    static I shiftRight(I v, Count k) noexcept { return _mm256_srl_epi64(v, k); }

    // Counts from 64 up give 0.
    static I shiftLeftEach(I v, I k) noexcept { return _mm256_sllv_epi64(v, k); }
    static I shiftRightEach(I v, I k) noexcept { return _mm256_srlv_epi64(v, k); }

    // Widens four bytes to four 64-bit masks, all-ones where the byte is not zero: 0, 1, 2, 0
    // gives 0, ~0, ~0, 0.
    static I valueMasks(const std::uint8_t* v) noexcept {
        std::uint32_t four;
        // Reads exactly four bytes, at any alignment.
        std::memcpy(&four, v, sizeof four);
        const I b = _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(static_cast<int>(four)));
        // The comparison marks the zero bytes; the exclusive OR with all-ones turns that round.
        return _mm256_xor_si256(_mm256_cmpeq_epi64(b, _mm256_setzero_si256()), _mm256_set1_epi32(-1));
    }

    // Each lane's whole value x, -2^63 <= x < 2^64, as the 64-bit pattern of
    // x: the significand with its leading 1, shifted by the exponent (right
    // below 2^52, left from 2^53; one of the two counts is out of range and
    // gives 0, and both give 0 for a zero), negated for a negative x.
    static I wholeToBits64(D x) noexcept {
        const I b = _mm256_castpd_si256(x);
        // The shift brings the sign down to bit 11, and the mask drops it to leave the biased
        // exponent.
        const I e = _mm256_and_si256(_mm256_srli_epi64(b, 52), _mm256_set1_epi64x(0x7FF));
        const I m = _mm256_or_si256(_mm256_and_si256(b, _mm256_set1_epi64x(0xFFFFFFFFFFFFF)),
                                    _mm256_set1_epi64x(0x10000000000000));
        // 1075 is the exponent bias 1023 plus the 52 fraction bits. From 2^52 up to 2^53 both
        // counts are 0 and both shifts give m, so the OR is still m.
        const I bias = _mm256_set1_epi64x(1075);
        // For -3.0, e is 1024 and m is 3 * 2^51: the right shift by 51 gives 3, while the left
        // count of -51 reads as a huge unsigned number and gives 0.
        const I mag = _mm256_or_si256(_mm256_srlv_epi64(m, _mm256_sub_epi64(bias, e)),
                                      _mm256_sllv_epi64(m, _mm256_sub_epi64(e, bias)));
        // All-ones is -1, so flipping the bits and subtracting it negates in two's complement: 3
        // becomes ~3 + 1 = -3. Lanes that are not negative pass unchanged, and -0.0 counts as one
        // of them.
        const I neg = _mm256_castpd_si256(_mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_LT_OQ));
        return _mm256_sub_epi64(_mm256_xor_si256(mag, neg), neg);
    }
    // ---- integer lanes of 8, 16, 32 and 64 bits ----------------------------

    static constexpr std::size_t bytes = 32;

    // p is 16-byte aligned for loadAt, aligned to `bytes` for storeAt.
    static I loadAt(const void* p) noexcept { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    static I loadAny(const void* p) noexcept { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    template <bool Stream>
    static void storeAt(void* p, I v) noexcept {
        // Both forms fault on an address that is not 32-byte aligned. The streaming one goes round
        // the caches and is weakly ordered, which is why fence exists.
        if constexpr (Stream) _mm256_stream_si256(static_cast<__m256i*>(p), v);
        else _mm256_store_si256(static_cast<__m256i*>(p), v);
    }
    static void storeAny(void* p, I v) noexcept { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    // Orders earlier streamed stores before any store that follows.
    static void fence() noexcept { _mm_sfence(); }

    template <class T>
    static I splatInt(T x) noexcept {
        // The casts keep the bit pattern, so unsigned values work too: 200 as an 8-bit value is
        // passed as -56, the same byte C8.
        if constexpr (sizeof(T) == 1) return _mm256_set1_epi8(static_cast<char>(x));
        else if constexpr (sizeof(T) == 2) return _mm256_set1_epi16(static_cast<short>(x));
        else if constexpr (sizeof(T) == 4) return _mm256_set1_epi32(static_cast<int>(x));
        else return _mm256_set1_epi64x(static_cast<long long>(x));
    }

    // W is the lane width in bits. Sums wrap within their lane, so signed and unsigned lanes share
    // the code.
    template <unsigned W>
    static I add(I a, I b) noexcept {
        if constexpr (W == 8) return _mm256_add_epi8(a, b);
        else if constexpr (W == 16) return _mm256_add_epi16(a, b);
        else if constexpr (W == 32) return _mm256_add_epi32(a, b);
        else return _mm256_add_epi64(a, b);
    }
    template <unsigned W>
    static I sub(I a, I b) noexcept {
        if constexpr (W == 8) return _mm256_sub_epi8(a, b);
        else if constexpr (W == 16) return _mm256_sub_epi16(a, b);
        else if constexpr (W == 32) return _mm256_sub_epi32(a, b);
        else return _mm256_sub_epi64(a, b);
    }
    // W must be 8, 16 or 32: the last branch compares 32-bit lanes.
    template <unsigned W>
    static I eq(I a, I b) noexcept {
        if constexpr (W == 8) return _mm256_cmpeq_epi8(a, b);
        else if constexpr (W == 16) return _mm256_cmpeq_epi16(a, b);
        else return _mm256_cmpeq_epi32(a, b);
    }
    // Signed comparison, for W of 8, 16 or 32. The byte 0x80 counts as -128 and ranks below 0x7F,
    // so unsigned operands need their top bits flipped first.
    template <unsigned W>
    static I gt(I a, I b) noexcept {
        if constexpr (W == 8) return _mm256_cmpgt_epi8(a, b);
        else if constexpr (W == 16) return _mm256_cmpgt_epi16(a, b);
        else return _mm256_cmpgt_epi32(a, b);
    }
    static I minU8(I a, I b) noexcept { return _mm256_min_epu8(a, b); }
    static I minU16(I a, I b) noexcept { return _mm256_min_epu16(a, b); }
    static I min16(I a, I b) noexcept { return _mm256_min_epi16(a, b); }
    static I max16(I a, I b) noexcept { return _mm256_max_epi16(a, b); }

    // W must be 16, 32 or 64, as AVX2 has no shift of 8-bit lanes. A count of W or more gives 0.
    template <unsigned W>
    static I shiftLeftLanes(I v, Count k) noexcept {
        if constexpr (W == 16) return _mm256_sll_epi16(v, k);
        else if constexpr (W == 32) return _mm256_sll_epi32(v, k);
        else return _mm256_sll_epi64(v, k);
    }
    template <unsigned W>
    static I shiftRightLanes(I v, Count k) noexcept {
        if constexpr (W == 16) return _mm256_srl_epi16(v, k);
        else if constexpr (W == 32) return _mm256_srl_epi32(v, k);
        else return _mm256_srl_epi64(v, k);
    }
    // Copies the sign bit in from the left, so it rounds down: -5 by 1 gives -3. W must be 16 or
    // 32, since AVX2 has no such shift for 64-bit lanes; spreadSign64 covers the case where only
    // the sign is wanted.
    template <unsigned W>
    static I shiftRightArith(I v, Count k) noexcept {
        if constexpr (W == 16) return _mm256_sra_epi16(v, k);
        else return _mm256_sra_epi32(v, k);
    }
    template <int K>
    static I shiftLeft16(I v) noexcept {
        return _mm256_slli_epi16(v, K);
    }
    template <int K>
    static I shiftRight16(I v) noexcept {
        return _mm256_srli_epi16(v, K);
    }

    // 0 > v holds just for negative lanes, giving the same result as an arithmetic shift by 63.
    static I spreadSign64(I v) noexcept { return _mm256_cmpgt_epi64(_mm256_setzero_si256(), v); }

    // The pack works within each 128-bit half; the permutation puts the
    // four 64-bit pieces back in order.
    static I narrow32To16(I lo, I hi) noexcept {
        // Values saturate to the signed 16-bit range, so 40000 becomes 32767. The pack leaves the
        // pieces as lo, hi, lo, hi; taking pieces 0, 2, 1, 3 puts all of lo before all of hi.
        return _mm256_permute4x64_epi64(_mm256_packs_epi32(lo, hi), _MM_SHUFFLE(3, 1, 2, 0));
    }

    static I limitedInt32(const float* p, float lim) noexcept {
        // The loaded value must stay the first operand of max: a NaN then becomes -lim and never
        // reaches the conversion. With lim 200, 1000.7 gives 200, -3.7 gives -3 and a NaN gives
        // -200. lim must be below 2^31 for the result to fit.
        const __m256 v = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(p), _mm256_set1_ps(-lim)), _mm256_set1_ps(lim));
        return _mm256_cvttps_epi32(v);
    }

    // ---- masks ----------------------------------------------------------------
    using MaskD = D;
    using MaskI = I;
    static MaskD both(MaskD a, MaskD b) noexcept { return _mm256_and_pd(a, b); }
    static MaskD either(MaskD a, MaskD b) noexcept { return _mm256_or_pd(a, b); }
    // As doubles these lanes are NaNs, so use them in bitwise operations and not in comparisons.
    static MaskD allLanes() noexcept { return _mm256_castsi256_pd(_mm256_set1_epi32(-1)); }
    // movemask gathers the four sign bits; 15 means all are set.
    static bool allTrue(MaskD m) noexcept { return _mm256_movemask_pd(m) == 15; }
    // The instruction takes its second operand where the mask is set, hence b before a. Only the
    // sign bit of each lane of m is looked at.
    static D select(MaskD m, D a, D b) noexcept { return _mm256_blendv_pd(b, a, m); }
    // The top bit of each byte of m chooses.
    static I select(MaskI m, I a, I b) noexcept { return _mm256_blendv_epi8(b, a, m); }
    // Unlike select, zeroWhere and keepWhere use every bit of the mask, so each lane must be
    // all-ones or all-zero.
    static D zeroWhere(MaskD m, D v) noexcept { return _mm256_andnot_pd(m, v); }
    static I zeroWhere(MaskI m, I v) noexcept { return _mm256_andnot_si256(m, v); }
    static D keepWhere(MaskD m, D v) noexcept { return _mm256_and_pd(m, v); }
    static I keepWhere(MaskI m, I v) noexcept { return _mm256_and_si256(m, v); }
    static MaskI maskOf(MaskD m) noexcept { return _mm256_castpd_si256(m); }

    // The first k lanes from p, k below size; the others 0 (and not read).
    static I firstLanes(std::size_t k) noexcept {
        // Compares k with the lane numbers: k = 3 turns on lanes 0, 1 and 2, and k = 0 none.
        return _mm256_cmpgt_epi64(_mm256_set1_epi64x(static_cast<long long>(k)), _mm256_setr_epi64x(0, 1, 2, 3));
    }
    // A masked-off lane is not accessed, so p may have just k elements left even at the end of
    // mapped memory.
    static D loadFirst(const double* p, std::size_t k) noexcept { return _mm256_maskload_pd(p, firstLanes(k)); }
    static I loadFirstInt(const void* p, std::size_t k) noexcept {
        return _mm256_maskload_epi64(static_cast<const long long*>(p), firstLanes(k));
    }

    // All-ones in each lane whose value is whole: truncation leaves it as
    // it is (infinities included; a NaN fails the comparison).
    static MaskD whole(D x) noexcept {
        // 2.5 truncates to 2 and fails. The flag keeps the rounding from raising the inexact
        // exception.
        return _mm256_cmp_pd(_mm256_round_pd(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC), x, _CMP_EQ_OQ);
    }

    // ---- single values ------------------------------------------------------
    using F = __m256;
    static constexpr std::size_t floats = 8;
    // All-ones in each lane whose value is whole and lies in [lo, hi], both ends included.
    static F wholeWithin(const float* x, F lo, F hi) noexcept {
        const F v = _mm256_loadu_ps(x);
        // The trip through int32 drops any fraction. A NaN or a value outside the int32 range
        // converts to -2^31, which then differs from v, so 3e9 fails even when lo and hi would
        // admit it.
        const F isWhole = _mm256_cmp_ps(_mm256_cvtepi32_ps(_mm256_cvttps_epi32(v)), v, _CMP_EQ_OQ);
        return _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(v, lo, _CMP_GE_OQ), _mm256_cmp_ps(v, hi, _CMP_LE_OQ)),
                             isWhole);
    }
    static F splatFloat(float x) noexcept { return _mm256_set1_ps(x); }
    static F allFloats() noexcept { return _mm256_castsi256_ps(_mm256_set1_epi32(-1)); }
    static F both(F a, F b) noexcept { return _mm256_and_ps(a, b); }
    // Eight lanes, eight sign bits: 255 means all are set.
    static bool allTrue(F m) noexcept { return _mm256_movemask_ps(m) == 255; }

#include "kit/shared_members.inl"
};

}  // namespace avx2
}  // namespace kit
