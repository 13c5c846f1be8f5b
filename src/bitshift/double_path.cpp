// bitshift on double data read as whole numbers of an assumed integer type.
#include "bitshift/double_path.hpp"

#include "bitshift/double_lanes.hpp"
#include "bitshift/paths.hpp"
#include "frame/double_path.hpp"
#include "frame/ids_bitshift.hpp"

#include <limits>

namespace bitfcns {

namespace {

// The policy that the shared double path is instantiated with: it supplies the error identifiers,
// shift range, element rule and vector loops.
struct BitshiftDoublePath {
    using sparseArgs = ORVANE::bitshift::sparseArgs;
    using complexArgs = ORVANE::bitshift::complexArgs;
    using sizeMismatch = ORVANE::bitshift::sizeMismatch;
    using unknownTypeString = ORVANE::bitshift::unknownTypeString;
    using outOfRange = ORVANE::bitshift::outOfRange;
    using secondOutOfRange = ORVANE::bitshift::inputsMustBeIntegers;
    static constexpr int arity = 2;
    static constexpr std::size_t parallelFrom = kBitshiftDoubleParallelFrom;
    template <class T>
    using Ftor = BitshiftFtor<T>;
    // Names the sse2 build of the lane rule; the AVX2 build is reached only through the function
    // avx2Runs points to.
    template <class L, class T>
    using Lanes = sse2::BitshiftLanes<L, T>;
    static constexpr auto avx2Runs = &bitshiftDoubleAvx2Runs;
    // Any finite whole number.
    template <class T>
    static constexpr IntegerRange secondRange() noexcept {
        // These bounds shut out infinities yet admit counts past the width, which BitshiftFtor
        // settles itself: for an 8-bit signed T, a shift of 100 gives 0, and -5 shifted by -100
        // gives -1.
        constexpr double max = std::numeric_limits<double>::max();
        return {-max, max, false};
    }
    template <class T>
    static void byType(const DoubleOperands& op, kaArray_tag* out) {
        bitshiftDoubleByType<T>(op.a, op.b, out, op.scalarA, op.scalarB);
    }
};

}  // namespace

// The parallel launch of bitshift's double path for assumed type T.
template <class T>
void bitshiftDoubleParallel(const IndexRange& range, const DoublePathBody<BitshiftDoublePath, T>& body,
                            const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

template <class T>
void bitshiftDoubleByType(const kaArray_tag* A, const kaArray_tag* N, kaArray_tag* out, bool isScalarA,
                          bool isScalarN) {
    // Each array is followed by its own scalar flag here, unlike the parameter order; a swapped
    // pair would still compile.
    doublePathByType<BitshiftDoublePath, T>({A, isScalarA, N, isScalarN}, out, bitshiftDoubleParallel<T>);
}

// Reached directly when both inputs are double, and through convertedDoublePath when integer
// shifts accompany double data.
void bitshiftDoubleInputs(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    checkArgCounts(nlhs, nrhs, 3, 2);
    twoOperandDoublePath<BitshiftDoublePath>(plhs, nrhs, prhs);
}

}  // namespace bitfcns
