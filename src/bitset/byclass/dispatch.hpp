// The per-class entry of bitset's integer path: picks the three-input
// launcher for the classes of the bit positions and of the values.
#pragma once

#include "frame/classes.hpp"
#include "ka/array.hpp"

#include <cstddef>

namespace bitfcns {

// Writes out[0, n): a[i * strideA] with bit b - 1 set where the value at
// i * strideV is true and cleared where it is false, b the position at
// i * strideBit. v is null when bitset was called without values (strideV is
// then 0). Raises "ORVANE:bitSetGet:BITOutOfRange" before writing anything
// when a position is not a whole number from 1 to the width of A.
template <class A>
void bitsetIntegerByClass(A* out, const A* a, const kaArray_tag* bit, const kaArray_tag* v, std::size_t strideOut,
                          std::size_t strideA, std::size_t strideBit, std::size_t strideV, std::size_t n);

}  // namespace bitfcns

// The instance for data type T, defined (EXT empty) in T's class file under
// this folder and declared extern (EXT extern) everywhere else.
#define BITFCNS_BITSET_BYCLASS_INSTANCE(EXT, T)                                                             \
    EXT template void bitfcns::bitsetIntegerByClass<T>(T*, const T*, const kaArray_tag*, const kaArray_tag*, \
                                                       std::size_t, std::size_t, std::size_t, std::size_t,   \
                                                       std::size_t);
#define BITFCNS_BITSET_BYCLASS_EXTERN(T) BITFCNS_BITSET_BYCLASS_INSTANCE(extern, T)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_BITSET_BYCLASS_EXTERN)
#undef BITFCNS_BITSET_BYCLASS_EXTERN
