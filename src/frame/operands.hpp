// How the operands of bitget, bitset and bitshift pair: the size rule and
// the operand that gives the output its size. A is the data, B the
// positions or shifts, V bitset's values (null, and scalar, when absent).
#pragma once

#include "ka/array.hpp"

namespace bitfcns {

// An array A is matched by every array among B and V; with a scalar A, B
// and V must match when both are arrays. A scalar pairs with any size.
bool operandSizesFit(const kaArray_tag* a, const kaArray_tag* b, const kaArray_tag* v, bool scalarA, bool scalarB,
                     bool scalarV);

// The operand that gives the output its size: A when A is an array; else V
// when B is scalar and V is given; else B.
inline const kaArray_tag* sizeOperand(const kaArray_tag* a, const kaArray_tag* b, const kaArray_tag* v,
                                      bool scalarA, bool scalarB) noexcept {
    if (!scalarA) return a;
    return scalarB && v ? v : b;
}

}  // namespace bitfcns
