// Shifting every element of an integer array by one count: the shift
// functor pairs (bitshift/shift_functors.hpp) with their lane rules for
// SSE2, run through the one-operand SIMD loop serially or over TBB's worker
// threads.
#pragma once

#include "bitshift/shift_functors.hpp"
#include "bitshift/shift_lanes.hpp"
#include "bitshift/shift_ops.hpp"
#include "bitshift/thresholds.hpp"
#include "frame/launch.hpp"
#include "frame/unary_simd.hpp"
#include "kit/sse2.hpp"

#include <cstddef>
#include <cstdint>

namespace bitfcns {

template <class T>
using LeftShiftBody = bitfcnsUnarySIMDVectorOp<T, IntLeftShiftSSE2Ftor, IntLeftShiftFtor<T>>;
template <class T>
using RightShiftBody = bitfcnsUnarySIMDVectorOp<T, IntRightShiftSSE2Ftor, IntRightShiftFtor<T>>;

// The parallel launch of the left shift by one count.
template <class T>
void intLeftShiftParallel(const IndexRange& range, const LeftShiftBody<T>& body,
                          const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

// Writes out[0, n): in[i * inStride] shifted right by c (0 to w - 1), on this
// thread below the lane width's first parallel count, else as one parallel
// loop. int64 data has none: it is shifted right on this thread at every
// size.
template <class T>
    requires(IntTraits<T>::width < 64 || !IntTraits<T>::isSigned)
void intRightShiftLauncher(const T* in, T* out, std::size_t inStride, std::size_t n, int c) {
    const RightShiftBody<T> body{in, out, inStride, n, IntRightShiftSSE2Ftor{c}, IntRightShiftFtor<T>{c}};
    serialOrParallel(n, kBitshiftScalarParallelFrom<T>, body, unarySIMDSerial, parallelLaunch);
}

}  // namespace bitfcns
