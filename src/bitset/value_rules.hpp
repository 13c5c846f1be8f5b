// The element rules every bitset kernel shares: a bit position as a 32-bit
// integer, the truth of a value, and the setting or clearing of one bit.
#pragma once

#include "frame/classes.hpp"

#include <cstdint>
#include <type_traits>

namespace bitfcns {

// A validated bit position (a whole number from 1 to the data width) as a
// 32-bit integer: 8/16-bit classes extended, 32-bit classes as they are,
// 64-bit classes by their low 32 bits, single and double truncated.
template <class B>
constexpr std::int32_t bitPosition(B b) noexcept {
    // Integer conversion to int32 is modular (C++20): signed classes are
    // sign-extended, 64-bit classes keep their low 32 bits. A floating
    // position is converted only after its check (1.0 to 64.0, whole).
    return static_cast<std::int32_t>(b);
}

// A value is true when it is nonzero at its own width (any nonzero logical
// byte); a single or double value when it does not compare equal to 0, so
// NaN is true and -0.0 false.
template <class V>
constexpr bool bitValueIsTrue(V v) noexcept {
    if constexpr (std::is_same_v<V, Logical>) {
        return isTrue(v);
    } else if constexpr (std::is_floating_point_v<V>) {
        return !(v == V{0});
    } else {
        return v != V{0};
    }
}

// Element x of data class A with bit k (0-based, below A's width) set or
// cleared; the mask is formed in IntTraits<A>::Mask.
template <class A>
constexpr A setBit(A x, std::int32_t k) noexcept {
    using Mask = typename IntTraits<A>::Mask;
    const Mask m = Mask{1} << static_cast<unsigned>(k);
    return fromBits<A>(static_cast<typename IntTraits<A>::Unsigned>(toBits(x) | m));
}
template <class A>
constexpr A clearBit(A x, std::int32_t k) noexcept {
    using Mask = typename IntTraits<A>::Mask;
    const Mask m = Mask{1} << static_cast<unsigned>(k);
    return fromBits<A>(static_cast<typename IntTraits<A>::Unsigned>(toBits(x) & ~m));
}

// x with bit k set when value is true and cleared when it is false: the
// element rule of every bitset kernel.
template <class A>
constexpr A assignBit(A x, std::int32_t k, bool value) noexcept {
    return value ? setBit(x, k) : clearBit(x, k);
}

}  // namespace bitfcns
