// Kernels for an array of bit positions with one value for all of them: the
// set kernel (true or absent value) and the clear kernel (false value), for
// every data class A and position class B.
#pragma once

#include "bitset/thresholds.hpp"
#include "bitset/value_rules.hpp"
#include "frame/bodies.hpp"
#include "frame/launch.hpp"

#include <cstddef>

namespace bitfcns {

// x with bit p set; p is a validated position from 1 to A's width.
template <class A, class B>
struct bitsetVVTFtor {
    static constexpr bool avx2Clone = true;
    A operator()(A x, B p) const noexcept { return setBit(x, bitPosition(p) - 1); }
};

// x with bit p cleared.
template <class A, class B>
struct bitsetVVFFtor {
    static constexpr bool avx2Clone = true;
    A operator()(A x, B p) const noexcept { return clearBit(x, bitPosition(p) - 1); }
};

template <class A, class B>
using BitsetVVTBody = bitfcnsTwoInputVectorOp<A, B, bitsetVVTFtor<A, B>>;
template <class A, class B>
using BitsetVVFBody = bitfcnsTwoInputVectorOp<A, B, bitsetVVFFtor<A, B>>;

// The serial runs and parallel launches of the set and clear kernels.
template <class A, class B>
void bitsetVVTSerial(const BitsetVVTBody<A, B>& body) {
    serialRun(body);
}
template <class A, class B>
void bitsetVVFSerial(const BitsetVVFBody<A, B>& body) {
    serialRun(body);
}
template <class A, class B>
void bitsetVVTParallel(const IndexRange& range, const BitsetVVTBody<A, B>& body,
                       const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}
template <class A, class B>
void bitsetVVFParallel(const IndexRange& range, const BitsetVVFBody<A, B>& body,
                       const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

// Writes out[0, n): a[i * strideA] with bit bit[i] set (value true) or
// cleared (false), serially below kBitsetScalarValueParallelFrom elements and in
// parallel from there. Every position must have passed its check.
template <class A, class B>
void bitsetScalarValue(A* out, const A* a, const B* bit, std::size_t strideA, std::size_t n, bool value) {
    if (value) {
        const BitsetVVTBody<A, B> body{a, bit, out, strideA, 1, n, {}};
        serialOrParallel(n, kBitsetScalarValueParallelFrom, body, bitsetVVTSerial, bitsetVVTParallel);
    } else {
        const BitsetVVFBody<A, B> body{a, bit, out, strideA, 1, n, {}};
        serialOrParallel(n, kBitsetScalarValueParallelFrom, body, bitsetVVFSerial, bitsetVVFParallel);
    }
}

}  // namespace bitfcns
