// What the bitset launchers need to know of a data class A, beyond
// IntTraits<A> (whose Mask type the set and clear rules use: 32 bits for
// 8/16/32-bit data, 64 bits for 64-bit data).
#pragma once

#include "frame/classes.hpp"

#include <cstddef>
#include <type_traits>

namespace bitfcns {

template <class A>
struct BitsetClassTraits {
    static constexpr unsigned width = IntTraits<A>::width;

    // A scalar position with a scalar or absent value: the mask OR/AND kernels
    // run in parallel from this many elements.
    static constexpr std::size_t maskParallelFrom = width == 8    ? 7000000
                                                    : width == 16 ? 4000000
                                                    : width == 32 ? 1800000
                                                                  : 800000;

    // A scalar position with an array of values V: the 128-bit IntBitset
    // kernel serves 8-, 16- and 32-bit data with values of the data's own
    // class; every other pair runs the element kernel.
    template <class V>
    static constexpr bool simdValues = width <= 32 && std::is_same_v<V, A>;

    // The 128-bit IntBitset kernel (8-, 16- and 32-bit data) runs in parallel
    // from this many elements: it stays serial longer, the narrower the lanes.
    static constexpr std::size_t simdValuesParallelFrom = width == 8    ? 3500000
                                                          : width == 16 ? 1500000
                                                                        : 800000;
};

// Arrays of positions and of values: the three-input kernel runs in parallel
// from this many elements, for every class.
inline constexpr std::size_t kThreeInputParallelFrom = 30000;

}  // namespace bitfcns
