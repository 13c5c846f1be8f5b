// The three-input launcher of bitset: one member per (data class A, position
// class B, value class V). It checks the positions, then hands the whole
// output to the kernel of its calling form.
#pragma once

#include "bitset/byclass/positions.hpp"
#include "bitset/byclass/three_input.hpp"
#include "bitset/byclass/traits.hpp"
#include "bitset/scalar_position.hpp"
#include "bitset/scalar_value.hpp"
#include "bitset/thresholds.hpp"
#include "bitset/value_rules.hpp"
#include "frame/bodies.hpp"
#include "frame/launch.hpp"

#include <tbb/partitioner.h>

#include <cstddef>
#include <cstdint>

namespace bitfcns {

// One position and one value for the whole array: out[0, n) = a[i * strideA]
// OR the mask (value true) or AND the complemented mask (false), through the
// 128-bit OR/AND kernels.
template <class A>
void bitsetScalarPositionScalarValue(A* out, const A* a, std::size_t strideA, std::size_t n, std::int32_t k,
                                     bool value) {
    // The mask element (1 << k to set, its complement to clear) lives in this
    // frame until the kernel has returned.
    using U = typename IntTraits<A>::Unsigned;
    const A allOnes = fromBits<A>(static_cast<U>(~U{0}));
    const A mask = value ? setBit(A{0}, k) : clearBit(allOnes, k);
    if (value) {
        const IntBitorBody<A> body{&mask, a, out, 0, strideA, n, {}, {}};
        serialOrParallel(n, kBitsetMaskParallelFrom<A>, body, binarySIMDSerial, intBitorParallel);
    } else {
        const IntBitandBody<A> body{&mask, a, out, 0, strideA, n, {}, {}};
        serialOrParallel(n, kBitsetMaskParallelFrom<A>, body, binarySIMDSerial, intBitandParallel);
    }
}

// Writes out[0, n): a[i * strideA] with bit b - 1 set where the value is
// true and cleared where it is false, b the position bit[i * strideBit] and
// the value v[i * strideV]. Raises "ORVANE:bitSetGet:BITOutOfRange" before
// writing anything when a position is not a whole number from 1 to A's
// width. outStride is always 1 and not read.
template <class A, class B, class V>
void bitsetVVVLauncher(A* out, const A* a, const B* bit, const V* v, std::size_t /*outStride*/, std::size_t strideA,
                       std::size_t strideBit, std::size_t strideV, std::size_t n) {
    using Traits = BitsetClassTraits<A>;
    checkBitPositions<Traits::width>(bit, strideBit, n);

    if (strideBit == 0) {
        const std::int32_t k = bitPosition(bit[0]) - 1;
        if (strideV != 0) {
            if constexpr (Traits::template simdValues<V>)
                intBitsetSIMDLauncher<A>(out, a, v, strideA, strideV, n, k);
            else
                intBitsetLauncher<A, V>(out, a, v, strideA, strideV, n, k);
        } else {
            bitsetScalarPositionScalarValue(out, a, strideA, n, k, bitValueIsTrue(v[0]));
        }
    } else if (strideV == 0) {
        bitsetScalarValue(out, a, bit, strideA, n, bitValueIsTrue(v[0]));
    } else {
        bitsetThreeInput(out, a, bit, v, strideA, n);
    }
}

}  // namespace bitfcns
