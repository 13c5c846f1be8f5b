// Two double values at a time (128-bit SSE2 registers) as 64-bit integer
// lanes and back: exact conversions for values that passed their range
// check, the per-lane shifts that SSE2 lacks, and the masks of logical
// value bytes. The double roads build their vector element rules on these.
#pragma once

#include "frame/classes.hpp"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace bitfcns::lanes {

// 1.5 * 2^52: a whole x with |x| < 2^51 added to it gives the bit pattern
// kMagicBits + x, and an integer v with |v| < 2^51 added to that pattern is
// the double kMagic + v.
inline constexpr double kMagic = 0x1.8p52;
inline constexpr std::int64_t kMagicBits = 0x4338000000000000;

inline __m128i allOnes() noexcept { return _mm_set1_epi32(-1); }

// Each lane's whole value x, |x| < 2^51, as a 64-bit integer.
inline __m128i smallWholeToInt64(__m128d x) noexcept {
    return _mm_sub_epi64(_mm_castpd_si128(_mm_add_pd(x, _mm_set1_pd(kMagic))), _mm_set1_epi64x(kMagicBits));
}

// Each lane's 64-bit integer v, |v| < 2^51, as a double (0 gives +0.0).
inline __m128d smallInt64ToDouble(__m128i v) noexcept {
    return _mm_sub_pd(_mm_castsi128_pd(_mm_add_epi64(v, _mm_set1_epi64x(kMagicBits))), _mm_set1_pd(kMagic));
}

// Each lane's whole value x, -2^63 <= x < 2^64, as the 64-bit pattern of
// x (two's complement below 0). x is split at 2^32 into its floor hi and
// the remainder lo in [0, 2^32), both exact in double, and their low words
// are joined.
inline __m128i wholeToBits64(__m128d x) noexcept {
    const __m128d magic = _mm_set1_pd(kMagic);
    const __m128d t = _mm_mul_pd(x, _mm_set1_pd(0x1p-32));
    __m128d hi = _mm_sub_pd(_mm_add_pd(t, magic), magic);  // t rounded to an integer
    hi = _mm_sub_pd(hi, _mm_and_pd(_mm_cmpgt_pd(hi, t), _mm_set1_pd(1.0)));
    const __m128d lo = _mm_sub_pd(x, _mm_mul_pd(hi, _mm_set1_pd(0x1p32)));
    const __m128i hiWord = _mm_slli_epi64(_mm_castpd_si128(_mm_add_pd(hi, magic)), 32);
    const __m128i loWord = _mm_and_si128(_mm_castpd_si128(_mm_add_pd(lo, magic)), _mm_set1_epi64x(0xFFFFFFFF));
    return _mm_or_si128(hiWord, loWord);
}

// Each lane's unsigned 64-bit integer as the nearest double (ties to even):
// hi * 2^32 and lo are exact in double, and their sum is rounded once.
inline __m128d uint64ToDouble(__m128i v) noexcept {
    const __m128i hi = _mm_or_si128(_mm_srli_epi64(v, 32), _mm_set1_epi64x(0x4530000000000000));  // 2^84 + hi*2^32
    const __m128i lo = _mm_or_si128(_mm_and_si128(v, _mm_set1_epi64x(0xFFFFFFFF)),
                                    _mm_set1_epi64x(0x4330000000000000));  // 2^52 + lo
    return _mm_add_pd(_mm_sub_pd(_mm_castsi128_pd(hi), _mm_set1_pd(0x1.00000001p84)), _mm_castsi128_pd(lo));
}

// Each lane's signed 64-bit integer as the nearest double (ties to even):
// as above with the signed upper word, offset by 2^31 to read it unsigned.
inline __m128d int64ToDouble(__m128i v) noexcept {
    const __m128i hi = _mm_or_si128(_mm_xor_si128(_mm_srli_epi64(v, 32), _mm_set1_epi64x(0x80000000)),
                                    _mm_set1_epi64x(0x4530000000000000));  // 2^84 + (hi + 2^31)*2^32
    const __m128i lo = _mm_or_si128(_mm_and_si128(v, _mm_set1_epi64x(0xFFFFFFFF)),
                                    _mm_set1_epi64x(0x4330000000000000));  // 2^52 + lo
    return _mm_add_pd(_mm_sub_pd(_mm_castsi128_pd(hi), _mm_set1_pd(0x1.00000801p84)), _mm_castsi128_pd(lo));
}

// Each lane's double x, a whole value inside T, as T's value extended to
// 64 bits (sign-extended for a signed T; uint64 as its pattern).
template <class T>
inline __m128i toInt64(__m128d x) noexcept {
    if constexpr (sizeof(T) < 8) return smallWholeToInt64(x);
    else return wholeToBits64(x);
}

// Each lane's value of T, held extended to 64 bits, as the double that
// static_cast<double> gives for it.
template <class T>
inline __m128d extendedToDouble(__m128i v) noexcept {
    if constexpr (sizeof(T) < 8) return smallInt64ToDouble(v);
    else if constexpr (IntTraits<T>::isSigned) return int64ToDouble(v);
    else return uint64ToDouble(v);
}

// Each lane's low w bits (w the width of T) read as T, extended to 64 bits.
template <class T>
inline __m128i extendLowBits(__m128i v) noexcept {
    if constexpr (sizeof(T) == 8) {
        return v;
    } else {
        constexpr unsigned w = IntTraits<T>::width;
        v = _mm_and_si128(v, _mm_set1_epi64x((std::int64_t{1} << w) - 1));
        if constexpr (IntTraits<T>::isSigned) {
            const __m128i sign = _mm_set1_epi64x(std::int64_t{1} << (w - 1));
            v = _mm_sub_epi64(_mm_xor_si128(v, sign), sign);
        }
        return v;
    }
}

// Each lane's low w bits read as T, as a double.
template <class T>
inline __m128d lowBitsToDouble(__m128i v) noexcept {
    return extendedToDouble<T>(extendLowBits<T>(v));
}

// Each lane's whole double k, 0 <= k <= 63, as a shift count.
inline __m128i shiftCounts(__m128d k) noexcept {
    return _mm_and_si128(_mm_castpd_si128(_mm_add_pd(k, _mm_set1_pd(0x1p52))), _mm_set1_epi64x(63));
}

// Each lane of v shifted by the count in the same lane of k (0 to 63).
inline __m128i shiftLeftEach(__m128i v, __m128i k) noexcept {
    const __m128i lane0 = _mm_sll_epi64(v, k);
    const __m128i lane1 = _mm_sll_epi64(v, _mm_unpackhi_epi64(k, k));
    return _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(lane1), _mm_castsi128_pd(lane0)));
}
inline __m128i shiftRightEach(__m128i v, __m128i k) noexcept {
    const __m128i lane0 = _mm_srl_epi64(v, k);
    const __m128i lane1 = _mm_srl_epi64(v, _mm_unpackhi_epi64(k, k));
    return _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(lane1), _mm_castsi128_pd(lane0)));
}

// The lanes of a where mask is all-ones, of b elsewhere.
inline __m128i select(__m128i mask, __m128i a, __m128i b) noexcept {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
inline __m128d select(__m128d mask, __m128d a, __m128d b) noexcept {
    return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
}

// All-ones in lane j when the logical byte v[j] (j = 0, 1) is nonzero.
inline __m128i valueMasks(const std::uint8_t* v) noexcept {
    std::uint16_t two;
    std::memcpy(&two, v, sizeof two);
    __m128i b = _mm_cvtsi32_si128(two);
    b = _mm_unpacklo_epi8(b, b);
    b = _mm_unpacklo_epi16(b, b);
    b = _mm_unpacklo_epi32(b, b);  // byte j in all eight bytes of lane j
    return _mm_xor_si128(_mm_cmpeq_epi8(b, _mm_setzero_si128()), allOnes());
}
// Both lanes all-ones when the byte is nonzero.
inline __m128i valueMask(std::uint8_t v) noexcept { return v ? allOnes() : _mm_setzero_si128(); }

}  // namespace bitfcns::lanes
