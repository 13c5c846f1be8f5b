// Shifting double data within an assumed integer type T.
#pragma once

#include "bitshift/shift_ops.hpp"
#include "frame/double_lanes.hpp"
#include "ka/array.hpp"

namespace bitfcns {

// a (a whole value inside T) shifted by s (whole and finite) in T's width,
// back as a double: 0, or -1 for a negative a shifted right, once |s|
// reaches the width.
template <class T>
struct BitshiftFtor {
    double operator()(double a, double s) const {
        constexpr double w = IntTraits<T>::width;
        if (s >= w || s <= -w) return (a < 0 && s < 0) ? -1.0 : 0.0;
        const T x = static_cast<T>(a);
        const int k = static_cast<int>(s);
        const T r = k > 0 ? shiftLeftBits(x, static_cast<unsigned>(k)) : shiftRightBits(x, static_cast<unsigned>(-k));
        return static_cast<double>(r);
    }
};

// The same on two lanes, on the 64-bit extension of the value: a left
// shift keeps the low w bits, a right shift of a signed T brings in copies
// of the sign (the complement shifted logically and complemented back).
template <class T>
struct BitshiftSSE2Ftor {
    static constexpr double w = IntTraits<T>::width;

    // x shifted right by the count in each lane of k (0 to 63); sign is
    // all-ones in the lanes where a is negative.
    template <class Shift>
    static __m128i shiftRight(__m128i x, __m128d a, Shift shift) noexcept {
        if constexpr (IntTraits<T>::isSigned) {
            const __m128i sign = _mm_castpd_si128(_mm_cmplt_pd(a, _mm_setzero_pd()));
            return _mm_xor_si128(shift(_mm_xor_si128(x, sign)), sign);
        } else {
            return shift(x);
        }
    }

    // -1.0 where a is negative, else +0.0: a right shift by w or more.
    static __m128d signFill(__m128d a) noexcept {
        return _mm_and_pd(_mm_cmplt_pd(a, _mm_setzero_pd()), _mm_set1_pd(-1.0));
    }

    // A shift per lane: both directions are formed, each lane takes its own,
    // and lanes with |s| >= w take 0 or the sign fill.
    __m128d operator()(__m128d a, __m128d s, __m128i) const noexcept {
        const __m128d zero = _mm_setzero_pd();
        const __m128d maxCount = _mm_set1_pd(63.0);
        const __m128i x = lanes::toInt64<T>(a);
        const __m128i kl = lanes::shiftCounts(_mm_min_pd(_mm_max_pd(s, zero), maxCount));
        const __m128i kr = lanes::shiftCounts(_mm_min_pd(_mm_max_pd(_mm_sub_pd(zero, s), zero), maxCount));
        const __m128i left = lanes::shiftLeftEach(x, kl);
        const __m128i right = shiftRight(x, a, [kr](__m128i v) { return lanes::shiftRightEach(v, kr); });
        const __m128d r =
            lanes::lowBitsToDouble<T>(lanes::select(_mm_castpd_si128(_mm_cmpgt_pd(s, zero)), left, right));
        const __m128d down = _mm_cmple_pd(s, _mm_set1_pd(-w));
        const __m128d saturated = _mm_or_pd(_mm_cmpge_pd(s, _mm_set1_pd(w)), down);
        return lanes::select(saturated, _mm_and_pd(down, signFill(a)), r);
    }

    // One shift for every lane: its direction and count are taken once.
    struct Uniform {
        enum class Route { zero, signFill, left, right } route;
        __m128i count;

        Uniform(const BitshiftSSE2Ftor&, double s) noexcept
            : route(s >= w    ? Route::zero
                    : s <= -w ? Route::signFill
                    : s > 0   ? Route::left
                              : Route::right),
              count(_mm_cvtsi32_si128(route == Route::left    ? static_cast<int>(s)
                                      : route == Route::right ? -static_cast<int>(s)
                                                              : 0)) {}

        __m128d operator()(__m128d a, __m128i) const noexcept {
            switch (route) {
                case Route::zero: return _mm_setzero_pd();
                case Route::signFill: return signFill(a);
                case Route::left: return lanes::lowBitsToDouble<T>(_mm_sll_epi64(lanes::toInt64<T>(a), count));
                case Route::right: break;
            }
            const __m128i k = count;
            return lanes::extendedToDouble<T>(
                shiftRight(lanes::toInt64<T>(a), a, [k](__m128i v) { return _mm_srl_epi64(v, k); }));
        }
    };
};

// Checks the values of A (one when A is scalar, also for an empty output)
// against T ("outOfRange"), then the shifts likewise ("inputsMustBeIntegers"),
// and writes every element of out.
template <class T>
void bitshiftDoubleByType(const kaArray_tag* A, const kaArray_tag* N, kaArray_tag* out, bool isScalarA,
                          bool isScalarN);

}  // namespace bitfcns
