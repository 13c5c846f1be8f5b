// bitand, bitor and bitxor: one gateway template over the operation's
// identifiers and its host elementwise routine.
#include "frame/array.hpp"
#include "frame/ids_logical.hpp"
#include "frame/typename.hpp"
#include "frame/whole.hpp"
#include "gateways.hpp"
#include "ka/elementwise.hpp"

#include <algorithm>

namespace bitfcns {
namespace {

// An operation: its identifiers under their leaf names, and its host routine.
#define BITFCNS_ID_ALIAS(C, leaf) using leaf = ORVANE::C::leaf;
#define BITFCNS_LOGICAL_OP(Name, C, helper)                                     \
    struct Name {                                                               \
        BITFCNS_LOGICAL_LEAVES(BITFCNS_ID_ALIAS, C)                             \
        static OutputHandle apply(const kaArray_tag* a, const kaArray_tag* b) { \
            return helper(a, b);                                                \
        }                                                                       \
    };

BITFCNS_LOGICAL_OP(AndOp, Bitand, bitandBsxfunHelper)
BITFCNS_LOGICAL_OP(OrOp, Bitor, bitorBsxfunHelper)
BITFCNS_LOGICAL_OP(XorOp, bitxor, bitxorBsxfunHelper)
#undef BITFCNS_LOGICAL_OP
#undef BITFCNS_ID_ALIAS

// In every dimension that both operands have, the extents are equal or one
// of them is 1.
bool expandable(const kaArray_tag* a, const kaArray_tag* b) {
    const auto ea = extents(a);
    const auto eb = extents(b);
    const std::size_t m = std::min(ea.size(), eb.size());
    for (std::size_t d = 0; d < m; ++d) {
        if (ea[d] != 1 && eb[d] != 1 && ea[d] != eb[d]) return false;
    }
    return true;
}

// The integer path: the operands are of integer class t (or one is a double
// scalar beside it) and go to the host routine unconverted.
template <class Op>
void integerPath(OutputHandle* plhs, int nrhs, const kaArray_tag* const* prhs, kaClassID t) {
    const kaArray_tag* a = prhs[0];
    const kaArray_tag* b = prhs[1];
    if (nrhs == 3) checkTypeName<typename Op::unknownTypeString, typename Op::invalidTypeString>(prhs[2], t);
    if (isDouble(a) && !fitsIntegerClass(a, t)) raise<typename Op::outOfRangeMixedType>();
    if (isDouble(b) && !fitsIntegerClass(b, t)) raise<typename Op::outOfRangeMixedType>();
    storeOutput(plhs, Op::apply(a, b));
}

// The double/logical path: the operands are read as whole numbers of the
// assumed type, converted to it, and the result is converted to double.
template <class Op>
void doublePath(OutputHandle* plhs, int nrhs, const kaArray_tag* const* prhs) {
    const kaArray_tag* a = prhs[0];
    const kaArray_tag* b = prhs[1];
    if (nrhs == 2 && isLogical(a) && isLogical(b)) {
        storeOutput(plhs, Op::apply(a, b));
        return;
    }
    std::int32_t t = kaUINT64_CLASS;
    if (nrhs == 3) {
        t = parseAssumedType(prhs[2]);
        if (t == 0) raise<typename Op::unknownTypeString>();
    }
    const auto cls = static_cast<kaClassID>(t);
    if (isDouble(a) && !fitsIntegerClass(a, cls)) raise<typename Op::outOfRange>();
    const matrix::ConvertedArrayHandle ca = matrix::convert_if_needed(a, cls);
    if (isDouble(b) && !fitsIntegerClass(b, cls)) raise<typename Op::outOfRange>();
    const matrix::ConvertedArrayHandle cb = matrix::convert_if_needed(b, cls);
    const OutputHandle r = Op::apply(ca.get(), cb.get());
    matrix::ConvertedArrayHandle cr = matrix::convert_if_needed(r.get(), kaDOUBLE_CLASS);
    // The slot takes over the converted result's reference; the handles
    // release R, then the converted B, then the converted A.
    storeOutput(plhs, OutputHandle(cr.detach()));
}

template <class Op>
void logicalGateway(int nlhs, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    checkArgCounts(nlhs, nrhs, 3, 2);
    const kaArray_tag* a = prhs[0];
    const kaArray_tag* b = prhs[1];
    if (isSparse(a) || isSparse(b)) raise<typename Op::sparseArgs>();
    if ((!isNumeric(a) && !isLogical(a)) || (!isNumeric(b) && !isLogical(b)))
        raise<typename Op::operandsNotNumeric>();
    if (isComplex(a) || isComplex(b)) raise<typename Op::complexInputs>();
    if ((isSingle(a) && !isInteger(b)) || (!isSingle(a) && !isInteger(a) && isSingle(b)))
        raise<typename Op::firstArgsNotInt>();
    const bool scalarA = isScalar(a);
    const bool scalarB = isScalar(b);
    if (!expandable(a, b)) raise<typename Op::sizeMismatch>();
    if (isInteger(a)) {
        if (b->classId == a->classId || (isDouble(b) && scalarB))
            return integerPath<Op>(plhs, nrhs, prhs, static_cast<kaClassID>(a->classId));
        raise<typename Op::mixedClasses>();
    }
    if (isInteger(b)) {
        if (isDouble(a) && scalarA) return integerPath<Op>(plhs, nrhs, prhs, static_cast<kaClassID>(b->classId));
        raise<typename Op::mixedClasses>();
    }
    doublePath<Op>(plhs, nrhs, prhs);
}

}  // namespace
}  // namespace bitfcns

void intlogicBitAndFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    bitfcns::logicalGateway<bitfcns::AndOp>(nlhs, plhs, nrhs, prhs);
}
void intlogicBitOrFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    bitfcns::logicalGateway<bitfcns::OrOp>(nlhs, plhs, nrhs, prhs);
}
void intlogicBitXorFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    bitfcns::logicalGateway<bitfcns::XorOp>(nlhs, plhs, nrhs, prhs);
}
