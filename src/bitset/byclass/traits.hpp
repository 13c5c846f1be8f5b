// What the bitset launchers need to know of a data class A, beyond
// IntTraits<A> (whose Mask type the set and clear rules use: 32 bits for
// 8/16/32-bit data, 64 bits for 64-bit data).
#pragma once

#include "bitset/thresholds.hpp"
#include "frame/classes.hpp"

#include <cstddef>
#include <type_traits>

namespace bitfcns {

template <class A>
struct BitsetClassTraits {
    static constexpr unsigned width = IntTraits<A>::width;

    // A scalar position with an array of values V: the 128-bit IntBitset
    // kernel serves 8-, 16- and 32-bit data with values of the data's own
    // class; every other pair runs the element kernel.
    template <class V>
    static constexpr bool simdValues = width <= 32 && std::is_same_v<V, A>;
};

}  // namespace bitfcns
