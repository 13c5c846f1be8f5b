// The per-class entry of bitshift's integer path.
#pragma once

#include "frame/classes.hpp"
#include "ka/array.hpp"

#include <cstddef>

namespace bitfcns {

// Writes out[0, n): a[i * strideA] shifted by the shift value at i * strideN
// of the array shifts (of an integer class, single or double), left for a
// positive value and right otherwise. Raises
// "ORVANE:bitshift:inputsMustBeIntegers" before writing anything when a
// single or double shift value is not a finite whole number.
template <class A>
void bitshiftIntegerByClass(A* out, const A* a, const kaArray_tag* shifts, std::size_t strideA, std::size_t strideN,
                            std::size_t n);

// One instance per integer element type.
#define BITFCNS_BITSHIFT_BYCLASS_INSTANCE(A) \
    void bitshiftIntegerByClass<A>(A*, const A*, const kaArray_tag*, std::size_t, std::size_t, std::size_t);
#define BITFCNS_BITSHIFT_BYCLASS_EXTERN(A) extern template BITFCNS_BITSHIFT_BYCLASS_INSTANCE(A)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_BITSHIFT_BYCLASS_EXTERN)
#undef BITFCNS_BITSHIFT_BYCLASS_EXTERN

}  // namespace bitfcns
