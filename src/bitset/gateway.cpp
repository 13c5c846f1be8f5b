// bitset: the gateway and the integer path.
#include "bitset/byclass/dispatch.hpp"
#include "bitset/paths.hpp"
#include "frame/ids_bitset.hpp"
#include "frame/integer_front.hpp"
#include "gateways.hpp"

namespace bitfcns {

namespace {

struct BitsetIds {
    using sparseArgs = ORVANE::bitset::sparseArgs;
    using numericArg = ORVANE::bitset::numericArg;
    using firstArgNotInt = ORVANE::bitSetGet::firstArgNotInt;
    using complexArgs = ORVANE::bitset::complexArgs;
    using sizeMismatch = ORVANE::bitSetGet::sizeMismatch;
    using sizeMismatchWithValues = ORVANE::bitset::sizeMismatch;
    using unknownTypeString = ORVANE::bitset::unknownTypeString;
    using invalidTypeString = ORVANE::bitset::invalidTypeString;
    static constexpr bool complexBeforeConversion = false;
};

}  // namespace

// Serves every call in which data and positions are not both double. Double data leave through the
// double path; integer data are checked first, then given an output, then written by the kernel
// for their class.
OutputHandle bitsetIntegerInputs(const kaArray_tag* a, const kaArray_tag* bit, const kaArray_tag* v,
                                 const kaArray_tag* typeName) {
    const IntegerOperands op{a, bit, v};
    checkSparseAndNumeric<BitsetIds>(op);
    if (isDouble(a)) {
        // Positions of another class beside double data: converted, with V,
        // for the double-input path, which stores into a local slot.
        OutputHandle out;
        convertedDoublePath<BitsetIds>(bitsetDoubleInputs, &out, op, typeName);
        return out;
    }
    const IntegerCall c = checkIntegerCall<BitsetIds>(op, typeName);
    OutputHandle out = makeIntegerOutput(op, c);
    visitIntegerClass(c.cls, [&]<class T>(TypeTag<T>) {
        // A null v is passed on as it is; the dispatcher replaces it with one true value at stride
        // 0. The positions are checked inside this call, after the output has been made.
        bitsetIntegerByClass<T>(mutableDataOf<T>(out.get()), dataOf<T>(a), bit, v, 1, c.strideA(), c.strideB(),
                                c.strideV(), c.n);
    });
    return out;
}

}  // namespace bitfcns

void intlogicBitSetFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    using namespace bitfcns;
    // Has to come first, since the next line reads prhs[0] and prhs[1].
    checkArgCounts(nlhs, nrhs, 4, 2);
    // The double path stores its result in plhs itself, while the integer path returns a handle to
    // store. Double data with int32 positions do not match here and reach bitsetDoubleInputs
    // through the conversion in bitsetIntegerInputs.
    if (isDouble(prhs[0]) && isDouble(prhs[1])) return bitsetDoubleInputs(nlhs, plhs, nrhs, prhs);
    const auto [v, typeName] = bitsetCallingForm(nrhs, prhs);
    storeOutput(plhs, bitsetIntegerInputs(prhs[0], prhs[1], v, typeName));
}
