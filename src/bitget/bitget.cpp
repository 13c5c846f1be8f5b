// bitget: the gateway and its two input paths.
#include "bitget/bitget.hpp"
#include "frame/array.hpp"
#include "frame/classes.hpp"
#include "frame/ids_bitget.hpp"
#include "frame/ids_bitsetget.hpp"
#include "frame/typename.hpp"
#include "frame/whole.hpp"
#include "gateways.hpp"

namespace bitfcns {

OutputHandle bitgetIntegerInputs(const kaArray_tag* a, const kaArray_tag* pos, const kaArray_tag* typeArg) {
    if (isSparse(a) || isSparse(pos)) raise<ORVANE::bitget::sparseArgs>();
    if (!isNumeric(a) || !isNumeric(pos)) raise<ORVANE::bitget::numericArg>();
    if (isDouble(a)) {
        if (isSingle(pos)) raise<ORVANE::bitSetGet::firstArgNotInt>();
        // Integer positions beside double data: the double path, on the
        // positions converted to double, with its own checks.
        const matrix::ConvertedArrayHandle converted = matrix::convert_if_needed(pos, kaDOUBLE_CLASS);
        const kaArray_tag* inputs[3] = {a, converted.get(), typeArg};
        OutputHandle result;
        bitgetDoubleInputs(1, &result, typeArg ? 3 : 2, inputs);
        return result;
    }
    if (isSingle(a)) raise<ORVANE::bitSetGet::firstArgNotInt>();
    const kaClassID cls = classOf(a);
    if (!isIntegerClassId(cls)) raise<ORVANE::bitSetGet::firstArgNotInt>();
    if (isComplex(a) || isComplex(pos)) raise<ORVANE::bitget::complexArgs>();
    const std::uint64_t aCount = elementCount(a);
    const std::uint64_t posCount = elementCount(pos);
    const bool aScalar = isScalar(a);
    const bool posScalar = isScalar(pos);
    if (!aScalar && !posScalar && !sameSize(a, pos)) raise<ORVANE::bitSetGet::sizeMismatch>();
    const std::uint64_t n = aScalar ? posCount : aCount;
    if (typeArg) checkTypeName<ORVANE::bitget::unknownTypeString, ORVANE::bitget::invalidTypeString>(typeArg, cls);
    OutputHandle out = makeOutput(a, !aScalar && isReusable(a), aScalar ? pos : a, cls);
    visitIntegerClass(cls, [&]<class A>(TypeTag<A>) {
        bitgetIntegerByClass<A>(mutableDataOf<A>(out.get()), dataOf<A>(a), pos, 1, aScalar ? 0 : 1,
                                posScalar ? 0 : 1, n);
    });
    return out;
}

void bitgetDoubleInputs(int, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    const kaArray_tag* a = prhs[0];
    const kaArray_tag* pos = prhs[1];
    if (isSparse(a) || isSparse(pos)) raise<ORVANE::bitget::sparseArgs>();
    if (isComplex(a) || isComplex(pos)) raise<ORVANE::bitget::complexArgs>();
    const bool aScalar = isScalar(a);
    const bool posScalar = isScalar(pos);
    if (!aScalar && !posScalar && !sameSize(a, pos)) raise<ORVANE::bitget::sizeMismatch>();
    const std::int32_t t = nrhs == 3 ? parseAssumedType(prhs[2]) : kaUINT64_CLASS;
    // The new array is the host's from here on, also if a check below fails.
    storeOutput(plhs, makeOutput(a, !aScalar && isReusable(a), aScalar ? pos : a, kaDOUBLE_CLASS));
    if (!isIntegerClassId(t)) raise<ORVANE::bitget::unknownTypeString>();
    visitIntegerClass(t, [&]<class T>(TypeTag<T>) {
        bitgetDoubleByType<T>(a, pos, plhs[0].get(), aScalar, posScalar);
    });
}

}  // namespace bitfcns

void intlogicBitGetFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    bitfcns::checkArgCounts(nlhs, nrhs, 3, 2);
    if (bitfcns::isDouble(prhs[0]) && bitfcns::isDouble(prhs[1])) {
        bitfcns::bitgetDoubleInputs(nlhs, plhs, nrhs, prhs);
        return;
    }
    bitfcns::storeOutput(plhs, bitfcns::bitgetIntegerInputs(prhs[0], prhs[1], nrhs == 3 ? prhs[2] : nullptr));
}
