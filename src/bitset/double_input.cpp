// bitset on double data: the double-input path and its kernel.
#include "bitset/paths.hpp"

#include "bitset/byclass/positions.hpp"
#include "frame/bodies.hpp"
#include "frame/ids_bitset.hpp"
#include "frame/launch.hpp"
#include "frame/typename.hpp"
#include "frame/whole.hpp"

namespace bitfcns {

namespace {

// The values of a bitset call without V: one true byte for every element.
constexpr std::uint8_t kAbsentValue = 1;

template <class T>
using BitsetDoubleBody = bitfcnsThreeInputVectorOp<double, double, std::uint8_t, BitsetFtor<T>>;

// The parallel form of the double-input kernel: writes out[r.begin(),
// r.end()) of the body as one parallel loop and waits for it.
template <class T>
void bitsetDoubleParallel(const IndexRange& r, const BitsetDoubleBody<T>& body, const tbb::auto_partitioner& part) {
    parallelLaunch(r, body, part);
}

}  // namespace

template <class T>
void bitsetDoubleByType(const kaArray_tag* a, const kaArray_tag* bit, const std::uint8_t* v, kaArray_tag* out,
                        bool isScalarA, bool isScalarBit, bool isScalarV) {
    const std::size_t n = elementCount(out);
    const double* x = dataOf<double>(a);
    const double* b = dataOf<double>(bit);

    // Every value of A used, then every position used, on this thread: the
    // values whole and inside T, the positions whole from 1 to T's width.
    if (!allFitRange(x, isScalarA ? 1 : n, integerRange(IntTraits<T>::classId)))
        raise<ORVANE::bitset::outOfRange>();
    checkBitPositions<IntTraits<T>::width>(b, isScalarBit ? 0 : 1, n);

    const BitsetDoubleBody<T> body{
        x, b, v, mutableDataOf<double>(out), isScalarA ? 0u : 1u, isScalarBit ? 0u : 1u, isScalarV ? 0u : 1u, n, {}};
    const IndexRange all(0, n, 1);
    if (n < kBitsetDoubleParallelFrom)
        body(all);
    else
        bitsetDoubleParallel<T>(all, body, tbb::auto_partitioner());
}

#define BITFCNS_INSTANTIATE(T)                                                                                 \
    template void bitsetDoubleByType<T>(const kaArray_tag*, const kaArray_tag*, const std::uint8_t*,          \
                                        kaArray_tag*, bool, bool, bool);
BITFCNS_FOR_EACH_INTEGER(BITFCNS_INSTANTIATE)
#undef BITFCNS_INSTANTIATE

void bitsetDoubleInputs(int, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    const kaArray_tag* a = prhs[0];
    const kaArray_tag* bit = prhs[1];
    const bool isScalarA = isScalar(a);
    const bool isScalarBit = isScalar(bit);

    const auto [v, typeName] = bitsetCallingForm(nrhs, prhs);

    if (isSparse(a) || isSparse(bit) || (v && isSparse(v))) raise<ORVANE::bitset::sparseArgs>();
    if (v && isSingle(v)) raise<ORVANE::bitset::invalidV>();
    if (isComplex(a) || isComplex(bit) || (v && isComplex(v))) raise<ORVANE::bitset::complexArgs>();

    matrix::ConvertedArrayHandle logicalV;  // released on every way out
    const std::uint8_t* values = &kAbsentValue;
    bool isScalarV = true;
    if (v) {
        if (!isLogical(v) && !isNumeric(v)) raise<ORVANE::bitset::invalidV>();
        logicalV = matrix::convert_if_needed(v, kaLOGICAL_CLASS);
        isScalarV = isScalar(logicalV.get());
        values = matrix::detail::noninlined::ka_array_api::kaGetLogicals(logicalV.get());
    }
    if (!bitsetSizesFit(a, bit, v, isScalarA, isScalarBit, isScalarV)) raise<ORVANE::bitset::sizeMismatch>();
    const kaArray_tag* dims = bitsetSizeOperand(a, bit, v, isScalarA, isScalarBit);
    const std::int32_t type = typeName ? parseAssumedType(typeName) : kaUINT64_CLASS;

    storeOutput(plhs, makeOutput(a, !isScalarA && isReusable(a), dims, kaDOUBLE_CLASS));
    if (!isIntegerClassId(type)) raise<ORVANE::bitset::unknownTypeString>();
    visitIntegerClass(type, [&]<class T>(TypeTag<T>) {
        bitsetDoubleByType<T>(a, bit, values, plhs[0].get(), isScalarA, isScalarBit, isScalarV);
    });
}

}  // namespace bitfcns
