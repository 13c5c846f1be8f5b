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

// X(T) for each element type that the 128-bit functor serves.
#define BITFCNS_FOR_SIMD_DATA_TYPES(X) \
    X(signed char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int)

struct Sse2Lanes;
template <class K, class T>
struct IntBitsetLanes;

// Per lane of T's width: z = (v == 0), M = the low bits of 1 << k in every
// lane; the result NOT(z AND M) AND ((NOT z AND M) OR a) is a | M where the
// value lane is nonzero and a & ~M where it is zero. The formula is the
// lane rule of bitset/mask_lanes.hpp on a lane kit.
struct IntBitsetSSE2Ftor {
    std::int32_t k;

    static constexpr bool hasAvx2Form = true;
    template <class K, class T>
    using Lanes = IntBitsetLanes<K, T>;

    template <class T>
    __m128i operator()(TypeTag<T>, __m128i a, __m128i v) const noexcept {
        return Lanes<Sse2Lanes, T>(*this)(a, v);
    }
};

}  // namespace bitfcns
