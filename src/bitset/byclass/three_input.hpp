// The three-input kernel: arrays of bit positions and of values.
#pragma once

#include "bitset/byclass/traits.hpp"
#include "bitset/value_rules.hpp"
#include "frame/bodies.hpp"
#include "frame/launch.hpp"

#include <cstddef>
#include <cstdint>

namespace bitfcns {

// x with bit p set when v is true and cleared when it is false; p is a
// validated position from 1 to A's width, of any position class.
template <class A, class V>
struct bitsetVVVFtor {
    static constexpr bool avx2Clone = true;
    template <class B>
    A operator()(A x, B p, V v) const noexcept { return assignBit(x, bitPosition(p) - 1, bitValueIsTrue(v)); }
};

template <class A, class B, class V>
using BitsetVVVBody = bitfcnsThreeInputVectorOp<A, B, V, bitsetVVVFtor<A, V>>;

// Writes out[0, n): a[i * strideA] with bit bit[i] set where v[i] is true and
// cleared where it is false; serial below kBitsetThreeInputParallelFrom elements.
template <class A, class B, class V>
void bitsetThreeInput(A* out, const A* a, const B* bit, const V* v, std::size_t strideA, std::size_t n) {
    const BitsetVVVBody<A, B, V> body{a, bit, v, out, strideA, 1, 1, n, {}};
    serialOrParallel(n, kBitsetThreeInputParallelFrom, body);
}

}  // namespace bitfcns
