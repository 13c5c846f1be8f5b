// Kernels for an array of bit positions with one value for all of them: the
// set kernel (true or absent value) and the clear kernel (false value), for
// every data class A and position class B.
#pragma once

#include "bitset/value_rules.hpp"
#include "frame/bodies.hpp"
#include "frame/launch.hpp"

#include <tbb/partitioner.h>

#include <cstddef>

namespace bitfcns {

// The first element count that the scalar-value kernels run in parallel.
inline constexpr std::size_t kScalarValueParallelFrom = 40000;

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

// The serial forms write out[0, body.n) on this thread; the parallel forms
// write out[r.begin(), r.end()) as one parallel loop (an empty range returns
// at once).
template <class A, class B>
void bitsetVVTSerial(const BitsetVVTBody<A, B>& body) {
    body(IndexRange(0, body.n, 1));
}
template <class A, class B>
void bitsetVVFSerial(const BitsetVVFBody<A, B>& body) {
    body(IndexRange(0, body.n, 1));
}
template <class A, class B>
void bitsetVVTParallel(const IndexRange& r, const BitsetVVTBody<A, B>& body, const tbb::auto_partitioner& part) {
    parallelLaunch(r, body, part);
}
template <class A, class B>
void bitsetVVFParallel(const IndexRange& r, const BitsetVVFBody<A, B>& body, const tbb::auto_partitioner& part) {
    parallelLaunch(r, body, part);
}

// Writes out[0, n): a[i * strideA] with bit bit[i] set (value true) or
// cleared (false), serially below kScalarValueParallelFrom elements and in
// parallel from there. Every position must have passed its check.
template <class A, class B>
void bitsetScalarValue(A* out, const A* a, const B* bit, std::size_t strideA, std::size_t n, bool value) {
    const IndexRange all(0, n, 1);
    if (value) {
        const BitsetVVTBody<A, B> body{a, bit, out, strideA, 1, n, {}};
        if (n < kScalarValueParallelFrom)
            bitsetVVTSerial(body);
        else
            bitsetVVTParallel(all, body, tbb::auto_partitioner());
    } else {
        const BitsetVVFBody<A, B> body{a, bit, out, strideA, 1, n, {}};
        if (n < kScalarValueParallelFrom)
            bitsetVVFSerial(body);
        else
            bitsetVVFParallel(all, body, tbb::auto_partitioner());
    }
}

}  // namespace bitfcns
