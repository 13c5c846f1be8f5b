// Shifting every element of an integer array by one count: the shift
// functor pairs (bitshift/shift_functors.hpp) with their lane rules for
// SSE2, run through the one-operand SIMD loop serially or over TBB's worker
// threads.
#pragma once

#include "bitshift/shift_functors.hpp"
#include "bitshift/shift_lanes.hpp"
#include "bitshift/shift_ops.hpp"
#include "kit/sse2.hpp"
#include "frame/launch.hpp"
#include "frame/unary_simd.hpp"

#include <cstddef>
#include <cstdint>

namespace bitfcns {

template <class T>
using LeftShiftBody = bitfcnsUnarySIMDVectorOp<T, IntLeftShiftSSE2Ftor, IntLeftShiftFtor<T>>;
template <class T>
using RightShiftBody = bitfcnsUnarySIMDVectorOp<T, IntRightShiftSSE2Ftor, IntRightShiftFtor<T>>;

// Writes out[r.begin(), r.end()) of the left-shift body in parallel.
template <class T>
void intLeftShiftParallel(const IndexRange& range, const LeftShiftBody<T>& body,
                          const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

// Writes out[0, n): in[i * inStride] shifted right by c (0 to w - 1), on this
// thread below the lane width's threshold, else in parallel. int64 data
// has no such launcher: it is shifted right on this thread at every size.
template <class T>
void intRightShiftLauncher(const T* in, T* out, std::size_t inStride, std::size_t n, int c) {
    static_assert(sizeof(T) < 8 || !IntTraits<T>::isSigned, "int64 right shifts are serial at every size");
    const RightShiftBody<T> body{in, out, inStride, n, IntRightShiftSSE2Ftor{c}, IntRightShiftFtor<T>{c}};
    serialOrParallel(n, kScalarShiftParallelFrom<T>, body);
}

}  // namespace bitfcns
