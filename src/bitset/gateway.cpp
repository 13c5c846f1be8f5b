// bitset: the gateway and the integer path.
#include "bitset/byclass/dispatch.hpp"
#include "bitset/paths.hpp"
#include "frame/ids_bitset.hpp"
#include "frame/typename.hpp"
#include "gateways.hpp"
#include "ka/strings.hpp"

namespace bitfcns {

namespace {

// Double data with positions of another class: the positions converted to
// double and V to logical, then the double-input path on them.
OutputHandle bitsetConvertedDoubleInputs(const kaArray_tag* a, const kaArray_tag* bit, const kaArray_tag* v,
                                         const kaArray_tag* typeName) {
    if (isSingle(bit)) raise<ORVANE::bitSetGet::firstArgNotInt>();
    const matrix::ConvertedArrayHandle doubleBit = matrix::convert_if_needed(bit, kaDOUBLE_CLASS);
    const matrix::ConvertedArrayHandle logicalV =
        v ? matrix::convert_if_needed(v, kaLOGICAL_CLASS) : matrix::ConvertedArrayHandle();
    const kaArray_tag* inputs[4] = {a, doubleBit.get()};
    int count = 2;
    if (v) inputs[count++] = logicalV.get();
    if (typeName) inputs[count++] = typeName;
    OutputHandle out;
    bitsetDoubleInputs(1, &out, count, inputs);
    return out;
}

}  // namespace

OutputHandle bitsetIntegerInputs(const kaArray_tag* a, const kaArray_tag* bit, const kaArray_tag* v,
                                 const kaArray_tag* typeName) {
    if (isSparse(a) || isSparse(bit) || (v && isSparse(v))) raise<ORVANE::bitset::sparseArgs>();
    if (!isNumeric(a) || !isNumeric(bit) || (v && !isNumeric(v) && !isLogical(v)))
        raise<ORVANE::bitset::numericArg>();
    if (isDouble(a)) return bitsetConvertedDoubleInputs(a, bit, v, typeName);
    const kaClassID cls = classOf(a);
    if (!isIntegerClassId(cls)) raise<ORVANE::bitSetGet::firstArgNotInt>();
    if (isComplex(a) || isComplex(bit) || (v && isComplex(v))) raise<ORVANE::bitset::complexArgs>();

    const bool isScalarA = isScalar(a);
    const bool isScalarBit = isScalar(bit);
    const bool isScalarV = v == nullptr || isScalar(v);

    if (!bitsetSizesFit(a, bit, v, isScalarA, isScalarBit, isScalarV)) {
        if (v == nullptr) raise<ORVANE::bitSetGet::sizeMismatch>();
        raise<ORVANE::bitset::sizeMismatch>();
    }
    const kaArray_tag* dims = bitsetSizeOperand(a, bit, v, isScalarA, isScalarBit);
    const std::size_t n = elementCount(dims);

    if (typeName) {
        if (!Tarnwick::String::isScalarText(typeName, false, true)) raise<ORVANE::bitset::unknownTypeString>();
        checkTypeName<ORVANE::bitset::unknownTypeString, ORVANE::bitset::invalidTypeString>(typeName, cls);
    }

    OutputHandle out = makeOutput(a, !isScalarA && isReusable(a), dims, cls);
    visitIntegerClass(cls, [&]<class T>(TypeTag<T>) {
        bitsetIntegerByClass<T>(mutableDataOf<T>(out.get()), dataOf<T>(a), bit, v, 1, isScalarA ? 0 : 1,
                                isScalarBit ? 0 : 1, isScalarV ? 0 : 1, n);
    });
    return out;
}

}  // namespace bitfcns

void intlogicBitSetFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    using namespace bitfcns;
    checkArgCounts(nlhs, nrhs, 4, 2);
    if (isDouble(prhs[0]) && isDouble(prhs[1])) return bitsetDoubleInputs(nlhs, plhs, nrhs, prhs);
    const auto [v, typeName] = bitsetCallingForm(nrhs, prhs);
    storeOutput(plhs, bitsetIntegerInputs(prhs[0], prhs[1], v, typeName));
}
