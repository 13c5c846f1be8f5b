// The lane rules of bitset's 128-bit functors (bitset/mask_functors.hpp,
// bitset/int_bitset_ftor.hpp), written once over a lane kit K. Built for
// SSE2 through bitset/scalar_position.hpp and for AVX2 in
// bitset/scalar_position_avx2.cpp, between the brackets; templates only.
#pragma once

#include "bitset/int_bitset_ftor.hpp"
#include "bitset/mask_functors.hpp"
#include "frame/classes.hpp"

#include <cstdint>

namespace bitfcns {

// a OR b, AND b: on all bits of the register, whatever the lanes.
template <class K, class T>
struct OrLanes {
    explicit OrLanes(const nk::IntBitorSSE2Ftor<T>&) {}
    typename K::I operator()(typename K::I a, typename K::I b) const { return K::bitOr(a, b); }
};
template <class K, class T>
struct AndLanes {
    explicit AndLanes(const nk::IntBitandSSE2Ftor<T>&) {}
    typename K::I operator()(typename K::I a, typename K::I b) const { return K::bitAnd(a, b); }
};

// Bit k of every lane of a set where the value lane v is nonzero and
// cleared where it is zero (8-, 16- and 32-bit lanes).
template <class K, class T>
struct IntBitsetLanes {
    static_assert(isIntegerElement<T> && sizeof(T) <= 4, "lanes of 8, 16 or 32 bits");
    using I = typename K::I;
    I mask;

    explicit IntBitsetLanes(const IntBitsetSSE2Ftor& f)
        : mask(K::splatInt(static_cast<std::make_unsigned_t<T>>(std::uint32_t{1} << static_cast<unsigned>(f.k)))) {}

    I operator()(I a, I v) const {
        const I z = K::template eq<IntTraits<T>::width>(v, K::zeroI());
        const I clear = K::bitAnd(z, mask);
        const I set = K::andNot(z, mask);
        return K::andNot(clear, K::bitOr(set, a));
    }
};

}  // namespace bitfcns
