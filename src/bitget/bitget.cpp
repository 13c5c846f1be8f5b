// bitget: the gateway and its integer path.
#include "bitget/bitget.hpp"
#include "frame/array.hpp"
#include "frame/classes.hpp"
#include "frame/ids_bitget.hpp"
#include "frame/ids_bitsetget.hpp"
#include "frame/integer_front.hpp"
#include "gateways.hpp"

namespace bitfcns {

namespace {

// Two double operands go from the gateway straight to the double path, which stores its own
// output. Other calls pass through bitgetIntegerInputs, which checks for sparse and non-numeric
// input, then either converts the positions for a double A or creates an output and fills it by
// A's class.
struct BitgetIds {
    using sparseArgs = ORVANE::bitget::sparseArgs;
    using numericArg = ORVANE::bitget::numericArg;
    using firstArgNotInt = ORVANE::bitSetGet::firstArgNotInt;
    using complexArgs = ORVANE::bitget::complexArgs;
    using sizeMismatch = ORVANE::bitSetGet::sizeMismatch;
    using unknownTypeString = ORVANE::bitget::unknownTypeString;
    using invalidTypeString = ORVANE::bitget::invalidTypeString;
    static constexpr bool complexBeforeConversion = false;
};

}  // namespace

OutputHandle bitgetIntegerInputs(const kaArray_tag* a, const kaArray_tag* pos, const kaArray_tag* typeArg) {
    const IntegerOperands op{a, pos};
    checkSparseAndNumeric<BitgetIds>(op);
    // Coming from the gateway, a double A gets here only with positions of another class, since
    // two doubles have already been taken.
    if (isDouble(a)) {
        OutputHandle result;
        convertedDoublePath<BitgetIds>(bitgetDoubleInputs, &result, op, typeArg);
        return result;
    }
    const IntegerCall c = checkIntegerCall<BitgetIds>(op, typeArg);
    OutputHandle out = makeIntegerOutput(op, c);
    // Only A's class is resolved here; pos stays untyped because bitgetIntegerByClass dispatches
    // on its class itself.
    visitIntegerClass(c.cls, [&]<class A>(TypeTag<A>) {
        bitgetIntegerByClass<A>(mutableDataOf<A>(out.get()), dataOf<A>(a), pos, c.strideA(), c.strideB(), c.n);
    });
    return out;
}

}  // namespace bitfcns

void intlogicBitGetFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    // Has to precede the reads of prhs[0] and prhs[1] below.
    bitfcns::checkArgCounts(nlhs, nrhs, 3, 2);
    if (bitfcns::isDouble(prhs[0]) && bitfcns::isDouble(prhs[1])) {
        bitfcns::bitgetDoubleInputs(nlhs, plhs, nrhs, prhs);
        return;
    }
    bitfcns::storeOutput(plhs, bitfcns::bitgetIntegerInputs(prhs[0], prhs[1], nrhs == 3 ? prhs[2] : nullptr));
}
