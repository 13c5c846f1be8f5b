// bitget's element rule on double data: the bit at a position of a double
// read as a value of the assumed type T, per element and on two lanes.
#pragma once

#include "bitget/kernels.hpp"
#include "frame/double_lanes.hpp"
#include "frame/whole.hpp"

#include <cstdint>

namespace bitfcns {

// The bit at position b of the double a read as a value of T; both have
// passed their checks.
template <class T>
struct BitgetFtor {
    double operator()(double a, double b) const noexcept {
        const T v = wholeToInteger<T>(a);
        const auto k = static_cast<std::int32_t>(wholeToInteger<T>(b - 1.0));
        return static_cast<double>(bitOf(v, k));
    }
};

// The same on two lanes: bit k of the 64-bit extension of the value is bit
// k of its pattern in T for every k below T's width.
template <class T>
struct BitgetSSE2Ftor {
    // A position per lane.
    __m128d operator()(__m128d a, __m128d b, __m128i) const noexcept {
        const __m128i k = lanes::shiftCounts(_mm_sub_pd(b, _mm_set1_pd(1.0)));
        return bitAsDouble(lanes::shiftRightEach(lanes::toInt64<T>(a), k));
    }

    // One position for every lane.
    struct Uniform {
        __m128i k;
        Uniform(const BitgetSSE2Ftor&, double b) noexcept : k(_mm_cvtsi32_si128(static_cast<int>(b) - 1)) {}
        __m128d operator()(__m128d a, __m128i) const noexcept {
            return bitAsDouble(_mm_srl_epi64(lanes::toInt64<T>(a), k));
        }
    };

    // 1.0 where bit 0 of the lane is set, +0.0 where it is clear.
    static __m128d bitAsDouble(__m128i v) noexcept {
        const __m128i bit = _mm_and_si128(v, _mm_set1_epi64x(1));
        return _mm_and_pd(_mm_castsi128_pd(_mm_sub_epi64(_mm_setzero_si128(), bit)), _mm_set1_pd(1.0));
    }
};

}  // namespace bitfcns
