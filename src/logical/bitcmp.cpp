// bitcmp: complement of integer arrays (through the host's numeric
// utilities) and of double arrays read as whole numbers of an assumed type.
#include "logical/bitcmp.hpp"

#include "frame/array.hpp"
#include "frame/classes.hpp"
#include "frame/double_path.hpp"
#include "frame/ids_logical.hpp"
#include "frame/typename.hpp"
#include "gateways.hpp"
#include "ka/numeric.hpp"
#include "logical/bitcmp_lanes.hpp"

namespace bitfcns {

namespace {

void bitcmpIntegerInput(int, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    const kaArray_tag* a = prhs[0];
    if (isComplex(a)) raise<ORVANE::bitcmp::complexOperands>();
    const std::uint64_t n = elementCount(a);
    const std::int32_t cls = a->classId;
    if (nrhs >= 2)
        checkTypeName<ORVANE::bitcmp::unknownTypeString, ORVANE::bitcmp::invalidTypeString>(prhs[1], cls);
    OutputHandle out = makeOutput(a, isReusable(a), a, static_cast<kaClassID>(cls));
    visitIntegerClass(cls, [&]<class T>(TypeTag<T>) {
        // The host routine reads `in` only; it is A's storage or the output's.
        nk::IntVectorBitcmp<T>(mutableDataOf<T>(out.get()), const_cast<T*>(dataOf<T>(a)), 1, 1, n);
    });
    storeOutput(plhs, std::move(out));
}

struct BitcmpDoublePath {
    using unknownTypeString = ORVANE::bitcmp::unknownTypeString;
    using outOfRange = ORVANE::bitcmp::outOfRange;
    static constexpr int arity = 1;
    static constexpr std::size_t parallelFrom = kBitcmpDoubleParallelFrom;
    template <class T>
    using Ftor = BitcmpFtor<T>;
    template <class L, class T>
    using Lanes = sse2::BitcmpLanes<L, T>;
    static constexpr auto avx2Runs = &bitcmpDoubleAvx2Runs;
    template <class T>
    static void byType(const DoubleOperands& op, kaArray_tag* out) {
        bitcmpDoubleByType<T>(op.a, out);
    }
};

// The output is stored only once it is filled: an error leaves the slot
// as it was.
void bitcmpDoubleInput(int, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    const kaArray_tag* a = prhs[0];
    if (isSparse(a)) raise<ORVANE::bitcmp::sparseArgs>();
    if (isComplex(a)) raise<ORVANE::bitcmp::complexOperands>();
    const std::int32_t t = assumedType(nrhs == 2 ? prhs[1] : nullptr);
    OutputHandle out = makeOutput(a, isReusable(a), a, kaDOUBLE_CLASS);
    runDoublePath<BitcmpDoublePath>(t, {a, false}, out.get());
    storeOutput(plhs, std::move(out));
}

}  // namespace

// The parallel launch of bitcmp's double path for assumed type T.
template <class T>
void bitcmpDoubleParallel(const IndexRange& range, const DoublePathBody<BitcmpDoublePath, T>& body,
                          const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

template <class T>
void bitcmpDoubleByType(const kaArray_tag* a, kaArray_tag* out) {
    doublePathByType<BitcmpDoublePath, T>({a, false}, out, bitcmpDoubleParallel<T>);
}

#define BITFCNS_INSTANTIATE(T) template void bitcmpDoubleByType<T>(const kaArray_tag*, kaArray_tag*);
BITFCNS_FOR_EACH_INTEGER(BITFCNS_INSTANTIATE)
#undef BITFCNS_INSTANTIATE

}  // namespace bitfcns

void intlogicBitCmpFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    bitfcns::checkArgCounts(nlhs, nrhs, 2, 1);
    const std::int32_t cls = prhs[0]->classId;
    if (cls == kaDOUBLE_CLASS) return bitfcns::bitcmpDoubleInput(nlhs, plhs, nrhs, prhs);
    if (bitfcns::isIntegerClassId(cls)) return bitfcns::bitcmpIntegerInput(nlhs, plhs, nrhs, prhs);
    bitfcns::raise<ORVANE::bitcmp::firstArgNotInt>();
}
