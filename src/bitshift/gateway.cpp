#include "bitshift/byclass.hpp"
#include "bitshift/paths.hpp"
#include "frame/array.hpp"
#include "frame/classes.hpp"
#include "frame/ids_bitshift.hpp"
#include "frame/typename.hpp"
#include "frame/whole.hpp"
#include "gateways.hpp"

namespace bitfcns {

void bitshiftIntegerInputs(int /*nlhs*/, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    const kaArray_tag* A = prhs[0];
    const kaArray_tag* N = prhs[1];
    if (isSparse(A) || isSparse(N)) raise<ORVANE::bitshift::sparseArgs>();
    if (!isNumeric(A) || !isNumeric(N)) raise<ORVANE::bitshift::numericArg>();

    if (isDouble(A)) {
        // Integer shifts beside double data: the double path on the shifts
        // converted to double. The converted array goes on every way out.
        if (isSingle(N)) raise<ORVANE::bitshift::firstArgNotInt>();
        // The double path refuses complex shifts; test them here, where they
        // still are complex whatever the conversion keeps.
        if (isComplex(N)) raise<ORVANE::bitshift::complexArgs>();
        const matrix::ConvertedArrayHandle shifts = matrix::convert_if_needed(N, kaDOUBLE_CLASS);
        const kaArray_tag* in[3] = {A, shifts.get(), nrhs == 3 ? prhs[2] : nullptr};
        bitshiftDoubleInputs(1, plhs, nrhs, in);
        return;
    }
    if (isSingle(A)) raise<ORVANE::bitshift::firstArgNotInt>();
    const kaClassID cls = classOf(A);
    if (!isIntegerClassId(cls)) raise<ORVANE::bitshift::firstArgNotInt>();
    if (isComplex(A) || isComplex(N)) raise<ORVANE::bitshift::complexArgs>();

    const bool isScalarA = isScalar(A);
    const bool isScalarN = isScalar(N);
    if (!isScalarA && !isScalarN && !sameSize(A, N)) raise<ORVANE::bitshift::sizeMismatch>();
    const kaArray_tag* D = isScalarA ? N : A;
    const std::size_t n = elementCount(D);

    if (nrhs == 3) {
        checkTypeName<ORVANE::bitshift::unknownTypeString, ORVANE::bitshift::invalidTypeString>(prhs[2], cls);
    }

    storeOutput(plhs, makeOutput(A, !isScalarA && isReusable(A), D, cls));

    const std::size_t strideA = isScalarA ? 0 : 1;
    const std::size_t strideN = isScalarN ? 0 : 1;
    visitIntegerClass(cls, [&](auto tag) {
        using T = typename decltype(tag)::type;
        bitshiftIntegerByClass<T>(mutableDataOf<T>(plhs[0].get()), dataOf<T>(A), N, 1, strideA, strideN, n);
    });
}

}  // namespace bitfcns

void intlogicBitShiftFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    bitfcns::checkArgCounts(nlhs, nrhs, 3, 2);
    if (prhs[0]->classId == kaDOUBLE_CLASS && prhs[1]->classId == kaDOUBLE_CLASS) {
        bitfcns::bitshiftDoubleInputs(nlhs, plhs, nrhs, prhs);
    } else {
        bitfcns::bitshiftIntegerInputs(nlhs, plhs, nrhs, prhs);
    }
}
