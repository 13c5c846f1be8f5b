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
            // SSE2 has no shift of 8-bit lanes: the 16-bit shift moves the
            // top bits of each low byte into the bottom of its high byte,
            // and clearing the low count bits of every byte removes them.
            const __m128i keep = _mm_set1_epi8(static_cast<char>(0xFFu << count));
            return _mm_and_si128(_mm_sll_epi16(v, _mm_cvtsi32_si128(count)), keep);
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
            // A 16-bit logical shift, then the count top bits of every byte
            // (those the high byte shifted in) cleared; for int8 the sign
            // bit, now at bit 7 - count, is spread upwards by (r ^ m) - m.
            const __m128i r = _mm_and_si128(_mm_srl_epi16(v, c), _mm_set1_epi8(static_cast<char>(0xFFu >> count)));
            if constexpr (IntTraits<T>::isSigned) {
                const __m128i m = _mm_set1_epi8(static_cast<char>(0x80u >> count));
                return _mm_sub_epi8(_mm_xor_si128(r, m), m);
            } else {
                return r;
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
