// The checks that open the integer paths of bitget, bitset and bitshift,
// written once over the function's identifiers. In this order: sparse,
// numeric, (double data leave here for their double path), the class of
// the data, complex, sizes, the type name; then the output.
//
// Ids names the identifiers by role: sparseArgs, numericArg, firstArgNotInt,
// complexArgs, sizeMismatch, unknownTypeString, invalidTypeString, and, for
// a function with values, sizeMismatchWithValues; complexBeforeConversion
// says whether complex positions or shifts beside double data are refused
// before their conversion (which keeps only the real part).
#pragma once

#include "frame/array.hpp"
#include "frame/operands.hpp"
#include "frame/typename.hpp"

#include <cstddef>
#include <cstdint>

namespace bitfcns {

// The operands of an integer path: data A, positions or shifts B, and
// bitset's values V (null when absent).
struct IntegerOperands {
    const kaArray_tag* a;
    const kaArray_tag* b;
    const kaArray_tag* v = nullptr;
};

// What the checks found: A's class, the scalar flags (V absent counts as
// scalar), the operand that sizes the output and its element count.
struct IntegerCall {
    kaClassID cls;
    bool scalarA;
    bool scalarB;
    bool scalarV;
    const kaArray_tag* dims;
    std::uint64_t n;

    std::size_t strideA() const noexcept { return scalarA ? 0 : 1; }
    std::size_t strideB() const noexcept { return scalarB ? 0 : 1; }
    std::size_t strideV() const noexcept { return scalarV ? 0 : 1; }
};

// Sparse (A, B, then V), then numeric (A and B numeric; V numeric or
// logical).
template <class Ids>
void checkSparseAndNumeric(const IntegerOperands& op) {
    if (isSparse(op.a) || isSparse(op.b) || (op.v && isSparse(op.v))) raise<typename Ids::sparseArgs>();
    if (!isNumeric(op.a) || !isNumeric(op.b) || (op.v && !isNumeric(op.v) && !isLogical(op.v)))
        raise<typename Ids::numericArg>();
}

// A double-input path; it stores its output in plhs[0].
using DoublePathEntry = void(int nlhs, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs);

// Double data beside positions or shifts of another numeric class: B
// converted to double and V to logical, then the function's double-input
// path on them, storing into *slot. A single B is refused first. The
// converted arrays are released on every way out, V's first.
template <class Ids>
void convertedDoublePath(DoublePathEntry* path, OutputHandle* slot, const IntegerOperands& op,
                         const kaArray_tag* typeName) {
    if (isSingle(op.b)) raise<typename Ids::firstArgNotInt>();
    if constexpr (Ids::complexBeforeConversion) {
        if (isComplex(op.b)) raise<typename Ids::complexArgs>();
    }
    const matrix::ConvertedArrayHandle b = matrix::convert_if_needed(op.b, kaDOUBLE_CLASS);
    const matrix::ConvertedArrayHandle v =
        op.v ? matrix::convert_if_needed(op.v, kaLOGICAL_CLASS) : matrix::ConvertedArrayHandle();
    const kaArray_tag* inputs[4] = {op.a, b.get()};
    int count = 2;
    if (op.v) inputs[count++] = v.get();
    if (typeName) inputs[count++] = typeName;
    path(1, slot, count, inputs);
}

// The checks after the double path has left: A single or of no
// integer class; complex operands; sizes; the type name (when given) naming
// A's class.
template <class Ids>
IntegerCall checkIntegerCall(const IntegerOperands& op, const kaArray_tag* typeName) {
    if (isSingle(op.a)) raise<typename Ids::firstArgNotInt>();
    const kaClassID cls = classOf(op.a);
    if (!isIntegerClassId(cls)) raise<typename Ids::firstArgNotInt>();
    if (isComplex(op.a) || isComplex(op.b) || (op.v && isComplex(op.v))) raise<typename Ids::complexArgs>();

    const bool scalarA = isScalar(op.a);
    const bool scalarB = isScalar(op.b);
    const bool scalarV = op.v == nullptr || isScalar(op.v);
    if (!operandSizesFit(op.a, op.b, op.v, scalarA, scalarB, scalarV)) {
        if constexpr (requires { typename Ids::sizeMismatchWithValues; }) {
            if (op.v) raise<typename Ids::sizeMismatchWithValues>();
        }
        raise<typename Ids::sizeMismatch>();
    }
    const kaArray_tag* dims = sizeOperand(op.a, op.b, op.v, scalarA, scalarB);
    const std::uint64_t n = elementCount(dims);

    if (typeName) checkTypeName<typename Ids::unknownTypeString, typename Ids::invalidTypeString>(typeName, cls);
    return {cls, scalarA, scalarB, scalarV, dims, n};
}

// The output of an integer path: a shared copy of an array A whose storage
// the host lets it reuse, else a new array of A's class sized by the call.
inline OutputHandle makeIntegerOutput(const IntegerOperands& op, const IntegerCall& c) {
    return makeOutput(op.a, !c.scalarA && isReusable(op.a), c.dims, c.cls);
}

}  // namespace bitfcns
