// The per-class entry of bitset's integer path: picks the three-input
// launcher for the classes of the bit positions and of the values.
#pragma once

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

extern template void bitsetIntegerByClass<signed char>(signed char*, const signed char*, const kaArray_tag*,
                                                       const kaArray_tag*, std::size_t, std::size_t,
                                                       std::size_t, std::size_t, std::size_t);
extern template void bitsetIntegerByClass<unsigned char>(unsigned char*, const unsigned char*,
                                                         const kaArray_tag*, const kaArray_tag*, std::size_t,
                                                         std::size_t, std::size_t, std::size_t, std::size_t);
extern template void bitsetIntegerByClass<short>(short*, const short*, const kaArray_tag*, const kaArray_tag*,
                                                 std::size_t, std::size_t, std::size_t, std::size_t,
                                                 std::size_t);
extern template void bitsetIntegerByClass<unsigned short>(unsigned short*, const unsigned short*,
                                                          const kaArray_tag*, const kaArray_tag*, std::size_t,
                                                          std::size_t, std::size_t, std::size_t, std::size_t);
extern template void bitsetIntegerByClass<int>(int*, const int*, const kaArray_tag*, const kaArray_tag*,
                                               std::size_t, std::size_t, std::size_t, std::size_t, std::size_t);
extern template void bitsetIntegerByClass<unsigned int>(unsigned int*, const unsigned int*, const kaArray_tag*,
                                                        const kaArray_tag*, std::size_t, std::size_t,
                                                        std::size_t, std::size_t, std::size_t);
extern template void bitsetIntegerByClass<long>(long*, const long*, const kaArray_tag*, const kaArray_tag*,
                                                std::size_t, std::size_t, std::size_t, std::size_t, std::size_t);
extern template void bitsetIntegerByClass<unsigned long>(unsigned long*, const unsigned long*,
                                                         const kaArray_tag*, const kaArray_tag*, std::size_t,
                                                         std::size_t, std::size_t, std::size_t, std::size_t);

}  // namespace bitfcns
