// bitget's paths, per-class dispatch and double-input routine.
#pragma once

#include "frame/array.hpp"

#include <cstddef>

namespace bitfcns {

// The integer path: checks the inputs (A not single, positions of any
// numeric class), creates the output and fills it. A double A hands its
// positions, converted to double, to the double path. typeArg may be null.
OutputHandle bitgetIntegerInputs(const kaArray_tag* a, const kaArray_tag* pos, const kaArray_tag* typeArg);

// The double path (A and positions double): checks the inputs, stores the
// new output in plhs[0] as soon as it exists, then fills it.
void bitgetDoubleInputs(int nlhs, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs);

// out[i] = bit pos[i * posStride] of a[i * aStride], i < n, for integer A;
// positions of the class of `pos` (an integer class, single or double). All
// positions are checked (1 .. width of A) before anything is written; a bad
// one raises BITOutOfRange.
template <class A>
void bitgetIntegerByClass(A* out, const A* a, const kaArray_tag* pos, std::size_t aStride, std::size_t posStride,
                          std::size_t n);

// Fills the double output with the bits of A's values read as T; checks
// every value of A (outOfRange), then every position (BITOutOfRange), first.
template <class T>
void bitgetDoubleByType(const kaArray_tag* a, const kaArray_tag* pos, kaArray_tag* out, bool aScalar, bool posScalar);

}  // namespace bitfcns
