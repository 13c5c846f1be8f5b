/*
 * Checks that operand sizes agree, comparing only arrays and letting scalars pass.
 */
#include "frame/operands.hpp"

#include "frame/whole.hpp"

namespace bitfcns {

bool operandSizesFit(const kaArray_tag* a, const kaArray_tag* b, const kaArray_tag* v, bool scalarA, bool scalarB,
                     bool scalarV) {
    // B and V need no check against each other, since both are matched to A.
    if (!scalarA) return (scalarB || sameSize(a, b)) && (scalarV || sameSize(a, v));
    return scalarB || scalarV || sameSize(b, v);
}

}  // namespace bitfcns
