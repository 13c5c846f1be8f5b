#include "bitshift/double_path.hpp"

#include "bitshift/paths.hpp"
#include "frame/array.hpp"
#include "frame/ids_bitshift.hpp"
#include "frame/launch.hpp"
#include "frame/typename.hpp"

namespace bitfcns {

template <class T>
void bitshiftDoubleParallel(const IndexRange& range, const BitshiftDoubleBody<T>& body,
                            const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

template <class T>
void bitshiftDoubleByType(const kaArray_tag* A, const kaArray_tag* N, kaArray_tag* out, bool isScalarA,
                          bool isScalarN) {
    const std::size_t n = elementCount(out);
    const double* a = dataOf<double>(A);
    const double* s = dataOf<double>(N);

    const IntegerRange range = integerRange(IntTraits<T>::classId);
    if (!allFitRange(a, isScalarA ? 1 : n, range)) raise<ORVANE::bitshift::outOfRange>();
    checkWholeShifts(s, isScalarN ? 1 : n);

    const BitshiftDoubleBody<T> body{a, s, mutableDataOf<double>(out), isScalarA ? 0u : 1u, isScalarN ? 0u : 1u,
                                     n, BitshiftFtor<T>{}};
    if (n < kShiftDoubleParallelFrom) body(IndexRange(0, n, 1));
    else bitshiftDoubleParallel<T>(IndexRange(0, n, 1), body, tbb::auto_partitioner());
}

void bitshiftDoubleInputs(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    checkArgCounts(nlhs, nrhs, 3, 2);
    const kaArray_tag* A = prhs[0];
    const kaArray_tag* N = prhs[1];
    if (isSparse(A) || isSparse(N)) raise<ORVANE::bitshift::sparseArgs>();
    if (isComplex(A) || isComplex(N)) raise<ORVANE::bitshift::complexArgs>();
    const bool isScalarA = isScalar(A);
    const bool isScalarN = isScalar(N);
    if (!isScalarA && !isScalarN && !sameSize(A, N)) raise<ORVANE::bitshift::sizeMismatch>();
    const kaArray_tag* D = isScalarA ? N : A;
    const std::int32_t assumed = nrhs == 3 ? parseAssumedType(prhs[2]) : kaUINT64_CLASS;

    storeOutput(plhs, makeOutput(A, !isScalarA && isReusable(A), D, kaDOUBLE_CLASS));
    if (!isIntegerClassId(assumed)) raise<ORVANE::bitshift::unknownTypeString>();

    visitIntegerClass(assumed, [&](auto tag) {
        using T = typename decltype(tag)::type;
        bitshiftDoubleByType<T>(A, N, plhs[0].get(), isScalarA, isScalarN);
    });
}

}  // namespace bitfcns
