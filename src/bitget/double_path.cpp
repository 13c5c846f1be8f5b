// bitget on double data read as whole numbers of an assumed integer type.
#include "bitget/bitget.hpp"
#include "bitget/double_lanes.hpp"
#include "bitget/double_rule.hpp"
#include "bitget/kernels.hpp"
#include "frame/double_path.hpp"
#include "frame/ids_bitget.hpp"
#include "frame/ids_bitsetget.hpp"

namespace bitfcns {

namespace {

// Describes bitget to the shared double-path templates: its error ids, element functor, lane rule,
// AVX2 loops and position range. bitgetDoubleInputs starts the path with this struct, and byType
// leads through bitgetDoubleByType to doublePathByType, which takes the same struct again.
struct BitgetDoublePath {
    using sparseArgs = ORVANE::bitget::sparseArgs;
    using complexArgs = ORVANE::bitget::complexArgs;
    using sizeMismatch = ORVANE::bitget::sizeMismatch;
    using unknownTypeString = ORVANE::bitget::unknownTypeString;
    using outOfRange = ORVANE::bitget::outOfRange;
    using secondOutOfRange = ORVANE::bitSetGet::BITOutOfRange;
    static constexpr int arity = 2;
    static constexpr std::size_t parallelFrom = kBitgetDoubleParallelFrom;
    template <class T>
    using Ftor = BitgetFtor<T>;
    // Names the sse2 rule because this source is built for the baseline; the AVX2 loops are
    // reached only through the avx2Runs function pointer.
    template <class L, class T>
    using Lanes = sse2::BitgetLanes<L, T>;
    static constexpr auto avx2Runs = &bitgetDoubleAvx2Runs;
    template <class T>
    static constexpr IntegerRange secondRange() noexcept {
        // Depends on the width of T, not on its values: int8 and uint8 both allow positions 1 to
        // 8.
        return positionRange<T>();
    }
    template <class T>
    static void byType(const DoubleOperands& op, kaArray_tag* out) {
        bitgetDoubleByType<T>(op.a, op.b, out, op.scalarA, op.scalarB);
    }
};

}  // namespace

// The parallel launch of bitget's double path for assumed type T.
template <class T>
void bitgetDoubleParallel(const IndexRange& range, const DoublePathBody<BitgetDoublePath, T>& body,
                          const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

template <class T>
void bitgetDoubleByType(const kaArray_tag* a, const kaArray_tag* pos, kaArray_tag* out, bool aScalar, bool posScalar) {
    // The braces pair each operand with its scalar flag, an order unlike that of the parameters.
    doublePathByType<BitgetDoublePath, T>({a, aScalar, pos, posScalar}, out, bitgetDoubleParallel<T>);
}

#define BITFCNS_INSTANTIATE(T) \
    template void bitgetDoubleByType<T>(const kaArray_tag*, const kaArray_tag*, kaArray_tag*, bool, bool);
// The header only declares the template, so callers in other sources link against these
// instantiations.
BITFCNS_FOR_EACH_INTEGER(BITFCNS_INSTANTIATE)
#undef BITFCNS_INSTANTIATE

void bitgetDoubleInputs(int, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    twoOperandDoublePath<BitgetDoublePath>(plhs, nrhs, prhs);
}

}  // namespace bitfcns
