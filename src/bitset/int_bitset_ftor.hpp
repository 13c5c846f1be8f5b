// The element rule of bitset for one bit position k (0-based, below A's
// width) and an array of values: a with bit k set where the value is true
// and cleared where it is false. Its 128-bit partner serves 8-, 16- and
// 32-bit data with values of the data's own class.
#pragma once

#include "bitset/value_rules.hpp"
#include "frame/classes.hpp"
#include "kit/sse2.hpp"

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
        using K = kit::sse2::Lanes;
        const std::uint32_t bit = std::uint32_t{1} << static_cast<unsigned>(k);
        const K::I mask = K::splatInt(static_cast<T>(bit));
        const K::MaskI z = K::template eq<8 * sizeof(T)>(v, K::zeroI());
        const K::I clear = K::keepWhere(z, mask);
        const K::I set = K::zeroWhere(z, mask);
        return K::andNot(clear, K::bitOr(set, a));
    }
};

}  // namespace bitfcns
