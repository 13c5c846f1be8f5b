// bitshift: the gateway and its integer path.
#include "bitshift/byclass.hpp"
#include "bitshift/paths.hpp"
#include "frame/array.hpp"
#include "frame/classes.hpp"
#include "frame/ids_bitshift.hpp"
#include "frame/integer_front.hpp"
#include "gateways.hpp"

namespace bitfcns {

namespace {

struct BitshiftIds {
    using sparseArgs = ORVANE::bitshift::sparseArgs;
    using numericArg = ORVANE::bitshift::numericArg;
    using firstArgNotInt = ORVANE::bitshift::firstArgNotInt;
    using complexArgs = ORVANE::bitshift::complexArgs;
    using sizeMismatch = ORVANE::bitshift::sizeMismatch;
    using unknownTypeString = ORVANE::bitshift::unknownTypeString;
    using invalidTypeString = ORVANE::bitshift::invalidTypeString;
    // The double path refuses complex shifts; they are tested here, where
    // they still are complex whatever the conversion keeps.
    static constexpr bool complexBeforeConversion = true;
};

}  // namespace

void bitshiftIntegerInputs(int /*nlhs*/, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    const IntegerOperands op{prhs[0], prhs[1]};
    const kaArray_tag* typeName = nrhs == 3 ? prhs[2] : nullptr;
    checkSparseAndNumeric<BitshiftIds>(op);
    // Integer shifts beside double data: the double path on the shifts
    // converted to double, storing into the caller's slot.
    if (isDouble(op.a)) return convertedDoublePath<BitshiftIds>(bitshiftDoubleInputs, plhs, op, typeName);
    const IntegerCall c = checkIntegerCall<BitshiftIds>(op, typeName);
    storeOutput(plhs, makeIntegerOutput(op, c));
    visitIntegerClass(c.cls, [&]<class T>(TypeTag<T>) {
        bitshiftIntegerByClass<T>(mutableDataOf<T>(plhs[0].get()), dataOf<T>(op.a), op.b, c.strideA(), c.strideB(),
                                  c.n);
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
