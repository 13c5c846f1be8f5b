// Shifting every element of an integer array by one count: the shift
// functor pairs (bitshift/shift_functors.hpp) with their lane rules for
// SSE2, run through the one-operand SIMD loop serially or over TBB's worker
// threads.
#pragma once

#include "bitshift/shift_functors.hpp"
#include "bitshift/shift_lanes.hpp"
#include "bitshift/shift_ops.hpp"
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

}  // namespace bitfcns
