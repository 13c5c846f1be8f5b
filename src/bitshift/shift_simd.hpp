// Shifting every element of an integer array by one count: the 128-bit and
// scalar shift functors, run through the one-operand SIMD loop serially or
// over TBB's worker threads.
#pragma once

#include "bitshift/shift_ops.hpp"
#include "frame/launch.hpp"
#include "frame/unary_simd.hpp"

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace bitfcns {

// Left shift by count (1 to w - 1) of every lane of T: the low w bits of
// x * 2^count.
struct IntLeftShiftSSE2Ftor {
    std::int32_t count;

    template <class T>
    __m128i operator()(TypeTag<T>, __m128i v) const {
        if constexpr (sizeof(T) == 1) {
            // Bytes widened to 16-bit lanes; shifting left by count + 8 and
            // back right by 8 leaves (x * 2^count) mod 256, which the
            // unsigned pack keeps unchanged.
            const __m128i zero = _mm_setzero_si128();
            const __m128i c = _mm_cvtsi32_si128(count + 8);
            const __m128i lo = _mm_srli_epi16(_mm_sll_epi16(_mm_unpacklo_epi8(v, zero), c), 8);
            const __m128i hi = _mm_srli_epi16(_mm_sll_epi16(_mm_unpackhi_epi8(v, zero), c), 8);
            return _mm_packus_epi16(lo, hi);
        } else {
            const __m128i c = _mm_cvtsi32_si128(count);
            if constexpr (sizeof(T) == 2) return _mm_sll_epi16(v, c);
            else if constexpr (sizeof(T) == 4) return _mm_sll_epi32(v, c);
            else return _mm_sll_epi64(v, c);
        }
    }
};

// Right shift by count (0 to w - 1) of every lane of T: arithmetic for a
// signed T, logical for an unsigned T.
struct IntRightShiftSSE2Ftor {
    std::int32_t count;

    template <class T>
    __m128i operator()(TypeTag<T>, __m128i v) const {
        const __m128i c = _mm_cvtsi32_si128(count);
        if constexpr (sizeof(T) == 1) {
            // Bytes widened to 16-bit lanes (sign-extended for int8), shifted,
            // and packed back; the packs change no lane.
            const __m128i zero = _mm_setzero_si128();
            if constexpr (IntTraits<T>::isSigned) {
                const __m128i sign = _mm_cmpgt_epi8(zero, v);
                const __m128i lo = _mm_sra_epi16(_mm_unpacklo_epi8(v, sign), c);
                const __m128i hi = _mm_sra_epi16(_mm_unpackhi_epi8(v, sign), c);
                return _mm_packs_epi16(lo, hi);
            } else {
                const __m128i lo = _mm_srl_epi16(_mm_unpacklo_epi8(v, zero), c);
                const __m128i hi = _mm_srl_epi16(_mm_unpackhi_epi8(v, zero), c);
                return _mm_packus_epi16(lo, hi);
            }
        } else if constexpr (sizeof(T) == 2) {
            if constexpr (IntTraits<T>::isSigned) return _mm_sra_epi16(v, c);
            else return _mm_srl_epi16(v, c);
        } else if constexpr (sizeof(T) == 4) {
            if constexpr (IntTraits<T>::isSigned) return _mm_sra_epi32(v, c);
            else return _mm_srl_epi32(v, c);
        } else if constexpr (IntTraits<T>::isSigned) {
            // SSE2 has no arithmetic shift of 64-bit lanes: with m all ones
            // in a negative lane and zero else, ((v ^ m) >> c) ^ m shifts in
            // copies of the sign bit, as the scalar form does. m is the high
            // half's sign, spread over both halves of the lane.
            const __m128i m = _mm_srai_epi32(_mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 1, 1)), 31);
            return _mm_xor_si128(_mm_srl_epi64(_mm_xor_si128(v, m), c), m);
        } else {
            return _mm_srl_epi64(v, c);
        }
    }
};

// The scalar partners: one element of T, shifted in its shift word.
template <class T>
struct IntLeftShiftFtor {
    std::int32_t count;
    T operator()(T x) const { return shiftLeftBits(x, static_cast<unsigned>(count)); }
};
template <class T>
struct IntRightShiftFtor {
    std::int32_t count;
    T operator()(T x) const { return shiftRightBits(x, static_cast<unsigned>(count)); }
};

template <class T>
using LeftShiftBody = bitfcnsUnarySIMDVectorOp<T, IntLeftShiftSSE2Ftor, IntLeftShiftFtor<T>>;
template <class T>
using RightShiftBody = bitfcnsUnarySIMDVectorOp<T, IntRightShiftSSE2Ftor, IntRightShiftFtor<T>>;

// Writes out[r.begin(), r.end()) of the left-shift body in parallel.
template <class T>
void intLeftShiftParallel(const IndexRange& range, const LeftShiftBody<T>& body,
                          const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

// Writes out[0, n): in[i * inStride] shifted right by c (0 to w - 1), on this
// thread below the lane width's threshold, else in parallel. int64 data
// has no such launcher: it is shifted right on this thread at every size.
template <class T>
void intRightShiftLauncher(const T* in, T* out, std::size_t inStride, std::size_t n, int c) {
    static_assert(sizeof(T) < 8 || !IntTraits<T>::isSigned, "int64 right shifts are serial at every size");
    const RightShiftBody<T> body{in, out, inStride, n, IntRightShiftSSE2Ftor{c}, IntRightShiftFtor<T>{c}};
    serialOrParallel(n, kScalarShiftParallelFrom<T>, body);
}

}  // namespace bitfcns
