// Converting runs of elements between classes: the loops behind
// convert_if_needed and the elementwise routines' mixed operands. Each
// writes out[0, n) = convertValue(in[0, n)), element for element, so the
// result is that of the scalar rule; the pairs the library converts (double
// and integers both ways, anything to and from logical) run as SIMD code.
#pragma once

#include "ka/elemtypes.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace kastandin {

namespace convert_detail {

// 2^52 + 2^51: added to a whole double of magnitude below 2^51, it leaves
// the value's two's complement in the low bits of the sum's encoding.
inline constexpr double kMagic = 0x1.8p52;

// Elements per block of the double-to-integer test: a block that passes
// converts by the bit tricks, one that fails element by element.
inline constexpr std::size_t kBlock = 256;

// Whether every one of in[0, n) is whole and inside To's range, tested two
// at a time without branches. The 64-bit upper bounds (2^63, 2^64) are
// exclusive.
template <class To>
bool allWholeInRange(const double* in, std::size_t n) noexcept {
    constexpr double lo = static_cast<double>(std::numeric_limits<To>::min());
    // One above the largest value: exact in double for every width.
    constexpr double above = 2.0 * static_cast<double>(std::numeric_limits<To>::max() / 2 + 1);
    const __m128d two52 = _mm_set1_pd(0x1p52);
    __m128d whole = _mm_castsi128_pd(_mm_set1_epi32(-1));
    __m128d least = _mm_set1_pd(lo), most = _mm_set1_pd(lo);
    const auto add = [&](__m128d x) {
        // Every double from 2^52 on is whole; below it, adding and taking
        // away 2^52 rounds to the nearest whole number. min gives x when x
        // is NaN, which then fails the comparison. For an unsigned class the
        // negative values, which this does not judge, fail the range.
        const __m128d a = std::is_signed_v<To> ? _mm_andnot_pd(_mm_set1_pd(-0.0), x) : x;
        const __m128d m = _mm_min_pd(two52, a);
        whole = _mm_and_pd(whole, _mm_cmpeq_pd(_mm_sub_pd(_mm_add_pd(m, two52), two52), m));
        least = _mm_min_pd(least, x);
        most = _mm_max_pd(most, x);
    };
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) add(_mm_loadu_pd(in + i));
    if (i < n) add(_mm_set1_pd(in[i]));
    const __m128d inRange = _mm_and_pd(_mm_cmpge_pd(least, _mm_set1_pd(lo)), _mm_cmplt_pd(most, _mm_set1_pd(above)));
    return _mm_movemask_pd(_mm_and_pd(whole, inRange)) == 3;
}

// out[0, n) = in[0, n), every value whole and inside To's range.
template <class To>
void wholeToInteger(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    if constexpr (sizeof(To) < 8) {
        // |x| < 2^32: the low bits of x + kMagic hold x.
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<To>(std::bit_cast<std::uint64_t>(in[i] + kMagic));
    } else {
        // x = h * 2^32 + l with h = floor(x / 2^32) and 0 <= l < 2^32, both
        // found exactly in double (t is v rounded to a whole number, h one
        // less where that rounded up) and read out of their encodings as
        // above.
        const __m128d magic = _mm_set1_pd(kMagic);
        const auto pair = [&](__m128d x) {
            const __m128d v = _mm_mul_pd(x, _mm_set1_pd(0x1p-32));
            const __m128d t = _mm_sub_pd(_mm_add_pd(v, magic), magic);
            const __m128d h = _mm_sub_pd(t, _mm_and_pd(_mm_cmpgt_pd(t, v), _mm_set1_pd(1.0)));
            const __m128d l = _mm_sub_pd(x, _mm_mul_pd(h, _mm_set1_pd(0x1p32)));
            const __m128i hb = _mm_castpd_si128(_mm_add_pd(h, magic));
            const __m128i lb = _mm_castpd_si128(_mm_add_pd(l, magic));
            return _mm_or_si128(_mm_slli_epi64(hb, 32), _mm_and_si128(lb, _mm_set1_epi64x(0xFFFFFFFF)));
        };
        std::size_t i = 0;
        for (; i + 2 <= n; i += 2) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), pair(_mm_loadu_pd(in + i)));
        if (i < n) out[i] = static_cast<To>(_mm_cvtsi128_si64(pair(_mm_set1_pd(in[i]))));
    }
}

// out[0, n) = in[0, n) as doubles, rounded as static_cast rounds.
template <class From>
void integerToDouble(const From* __restrict in, double* __restrict out, std::size_t n) noexcept {
    if constexpr (sizeof(From) < 4 || std::is_same_v<From, std::int32_t>) {
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<double>(static_cast<std::int32_t>(in[i]));
    } else if constexpr (std::is_same_v<From, std::uint32_t>) {
        // 2^52 + v, exact; less 2^52, exact.
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::bit_cast<double>(0x4330000000000000u | std::uint64_t{in[i]}) - 0x1p52;
    } else {
        // v = h * 2^32 + l: (2^84 + h * 2^32) - (2^84 + 2^52) and 2^52 + l are
        // exact, so their sum rounds v once, as static_cast does. A signed v
        // is offset by 2^63 into the unsigned range, and the offset taken
        // back in the same exact subtraction.
        constexpr bool isSigned = std::is_signed_v<From>;
        constexpr std::uint64_t flip = isSigned ? std::uint64_t{1} << 63 : 0;
        constexpr double highBias = isSigned ? 0x1p84 + 0x1p63 + 0x1p52 : 0x1p84 + 0x1p52;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t u = static_cast<std::uint64_t>(in[i]) ^ flip;
            const double high = std::bit_cast<double>((u >> 32) | 0x4530000000000000u) - highBias;
            const double low = std::bit_cast<double>((u & 0xFFFFFFFFu) | 0x4330000000000000u);
            out[i] = high + low;
        }
    }
}

}  // namespace convert_detail

// out[0, n) = convertValue<ToElem, FromElem>(in[0, n)).
template <class ToElem, class FromElem>
void convertElements(const typename FromElem::type* __restrict in, typename ToElem::type* __restrict out,
                     std::size_t n) noexcept {
    using T = typename ToElem::type;
    using F = typename FromElem::type;
    using namespace convert_detail;
    if constexpr (std::is_same_v<T, F> && ToElem::logical == FromElem::logical) {
        if (n != 0) std::memcpy(out, in, n * sizeof(T));
    } else if constexpr (ToElem::logical || FromElem::logical) {
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<T>(in[i] != 0 ? 1 : 0);
    } else if constexpr (std::is_same_v<T, double> && std::is_integral_v<F> && !std::is_same_v<F, char16_t>) {
        integerToDouble(in, out, n);
    } else if constexpr (std::is_same_v<F, double> && std::is_integral_v<T> && !std::is_same_v<T, char16_t>) {
        for (std::size_t b = 0; b < n; b += kBlock) {
            const std::size_t len = std::min(kBlock, n - b);
            if (allWholeInRange<T>(in + b, len)) {
                wholeToInteger(in + b, out + b, len);
            } else {
                for (std::size_t i = b; i < b + len; ++i) out[i] = floatToInteger<T>(in[i]);
            }
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = convertValue<ToElem, FromElem>(in[i]);
    }
}

}  // namespace kastandin
