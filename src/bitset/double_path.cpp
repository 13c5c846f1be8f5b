// bitset on double data: the double-input path and its kernel.
#include "bitset/paths.hpp"

#include "bitset/double_lanes.hpp"
#include "frame/double_path.hpp"
#include "frame/ids_bitset.hpp"

namespace bitfcns {

namespace {

// The values of a bitset call without V: one true byte for every element.
constexpr std::uint8_t kAbsentValue = 1;

// Holds no state: it is the compile-time description of bitset that bitsetDoubleParallel,
// bitsetDoubleByType and bitsetDoubleInputs pass to the shared double path as a template argument.
// byType leads back into bitsetDoubleByType, which hands this same type on to doublePathByType.
struct BitsetDoublePath {
    using unknownTypeString = ORVANE::bitset::unknownTypeString;
    using outOfRange = ORVANE::bitset::outOfRange;
    using secondOutOfRange = ORVANE::bitSetGet::BITOutOfRange;
    static constexpr int arity = 3;
    static constexpr std::size_t parallelFrom = kBitsetDoubleParallelFrom;
    template <class T>
    using Ftor = BitsetFtor<T>;
    template <class L, class T>
    using Lanes = sse2::BitsetLanes<L, T>;
    static constexpr auto avx2Runs = &bitsetDoubleAvx2Runs;
    // The second operand is a bit position, so its limits follow the width of T and not T's value
    // range.
    template <class T>
    static constexpr IntegerRange secondRange() noexcept {
        return positionRange<T>();
    }
    template <class T>
    static void byType(const DoubleOperands& op, kaArray_tag* out) {
        bitsetDoubleByType<T>(op.a, op.b, op.v, out, op.scalarA, op.scalarB, op.scalarV);
    }
};

}  // namespace

// The parallel launch of bitset's double path for assumed type T.
template <class T>
void bitsetDoubleParallel(const IndexRange& range, const DoublePathBody<BitsetDoublePath, T>& body,
                          const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

template <class T>
void bitsetDoubleByType(const kaArray_tag* a, const kaArray_tag* bit, const std::uint8_t* v, kaArray_tag* out,
                        bool isScalarA, bool isScalarBit, bool isScalarV) {
    // The braces pair each operand with its own scalar flag, while the parameters list the
    // operands first and the flags last. All three flags are bool, so a swapped pair would still
    // compile.
    doublePathByType<BitsetDoublePath, T>({a, isScalarA, bit, isScalarBit, v, isScalarV}, out, bitsetDoubleParallel<T>);
}

// The template is only declared in bitset/paths.hpp, so callers elsewhere link against these
// instances.
#define BITFCNS_INSTANTIATE(T)                                                                                     \
    template void bitsetDoubleByType<T>(const kaArray_tag*, const kaArray_tag*, const std::uint8_t*, kaArray_tag*, \
                                        bool, bool, bool);
BITFCNS_FOR_EACH_INTEGER(BITFCNS_INSTANTIATE)
#undef BITFCNS_INSTANTIATE

void bitsetDoubleInputs(int, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    const kaArray_tag* a = prhs[0];
    const kaArray_tag* bit = prhs[1];
    const bool isScalarA = isScalar(a);
    const bool isScalarBit = isScalar(bit);

    const auto [v, typeName] = bitsetCallingForm(nrhs, prhs);

    // The order of the checks decides which error a call with several faults gets: a V that is
    // both single and complex raises invalidV, not complexArgs.
    if (isSparse(a) || isSparse(bit) || (v && isSparse(v))) raise<ORVANE::bitset::sparseArgs>();
    if (v && isSingle(v)) raise<ORVANE::bitset::invalidV>();
    if (isComplex(a) || isComplex(bit) || (v && isComplex(v))) raise<ORVANE::bitset::complexArgs>();

    matrix::ConvertedArrayHandle logicalV;  // released on every way out
    // Without V this byte and the true scalar flag stand for every element, so each result has its
    // bit set: 5 with position 2 gives 7.
    const std::uint8_t* values = &kAbsentValue;
    bool isScalarV = true;
    if (v) {
        if (!isLogical(v) && !isNumeric(v)) raise<ORVANE::bitset::invalidV>();
        logicalV = matrix::convert_if_needed(v, kaLOGICAL_CLASS);
        isScalarV = isScalar(logicalV.get());
        // The pointer reaches into the array logicalV refers to, so the handle is declared outside
        // this block and has to live until runDoublePath returns.
        values = matrix::detail::noninlined::ka_array_api::kaGetLogicals(logicalV.get());
    }
    if (!operandSizesFit(a, bit, v, isScalarA, isScalarBit, isScalarV)) raise<ORVANE::bitset::sizeMismatch>();
    const kaArray_tag* dims = sizeOperand(a, bit, v, isScalarA, isScalarBit);
    const std::int32_t type = assumedType(typeName);

    // The new array is the host's from here on, also if a check below fails.
    storeOutput(plhs, makeOutput(a, !isScalarA && isReusable(a), dims, kaDOUBLE_CLASS));
    runDoublePath<BitsetDoublePath>(type, {a, isScalarA, bit, isScalarBit, values, isScalarV}, plhs[0].get());
}

}  // namespace bitfcns
