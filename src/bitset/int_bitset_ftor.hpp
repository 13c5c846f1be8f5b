// The element rule of bitset for one bit position k (0-based, below A's
// width) and an array of values: a with bit k set where the value is true
// and cleared where it is false. Its 128-bit partner serves 8-, 16- and
// 32-bit data with values of the data's own class.
#pragma once

#include "bitset/value_rules.hpp"
#include "frame/classes.hpp"

#include <emmintrin.h>

#include <cstdint>

namespace bitfcns {

// The whole value is tested at its own width (a 64-bit value 2^32 is true);
// single and double values are true unless they compare equal to 0.
template <class A, class V>
struct IntBitsetFtor {
    static constexpr bool avx2Clone = true;
    std::int32_t k;

    A operator()(A a, V v) const noexcept { return assignBit(a, k, bitValueIsTrue(v)); }
};

// Per lane of T's width: z = (v == 0), M = the low bits of 1 << k in every
// lane; the result NOT(z AND M) AND ((NOT z AND M) OR a) is a | M where the
// value lane is nonzero and a & ~M where it is zero.
struct IntBitsetSSE2Ftor {
    std::int32_t k;

    template <class T>
    __m128i operator()(TypeTag<T>, __m128i a, __m128i v) const noexcept {
        static_assert(isIntegerElement<T> && sizeof(T) <= 4, "lanes of 8, 16 or 32 bits");
        const std::uint32_t bit = std::uint32_t{1} << static_cast<unsigned>(k);
        const __m128i zero = _mm_setzero_si128();
        __m128i mask;
        __m128i z;
        if constexpr (sizeof(T) == 1) {
            mask = _mm_set1_epi8(static_cast<char>(static_cast<std::uint8_t>(bit)));
            z = _mm_cmpeq_epi8(v, zero);
        } else if constexpr (sizeof(T) == 2) {
            mask = _mm_set1_epi16(static_cast<short>(static_cast<std::uint16_t>(bit)));
            z = _mm_cmpeq_epi16(v, zero);
        } else {
            mask = _mm_set1_epi32(static_cast<int>(bit));
            z = _mm_cmpeq_epi32(v, zero);
        }
        const __m128i clear = _mm_and_si128(z, mask);
        const __m128i set = _mm_andnot_si128(z, mask);
        return _mm_andnot_si128(clear, _mm_or_si128(set, a));
    }
};

}  // namespace bitfcns
