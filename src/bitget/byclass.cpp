// bitget on integer data: the per-class dispatch, the position checks and
// the choice between the shift-and kernel (one position) and the two-array
// kernel (one position per element).
#include "bitget/bitget.hpp"
#include "bitget/kernels.hpp"
#include "bitget/shift_and.hpp"
#include "frame/binary_simd.hpp"
#include "frame/bodies.hpp"
#include "frame/classes.hpp"
#include "frame/launch.hpp"
#include "frame/whole.hpp"

#include <concepts>
#include <type_traits>

namespace bitfcns {

template <class A>
using ShiftAndBody = bitfcnsBinarySIMDVectorOp<A, IntRightShiftAndSSE2Ftor, IntRightShiftAndFtor<A>>;
template <class A, class B>
using BitgetVVBody = bitfcnsTwoInputVectorOp<A, B, bitgetVVFtor<A, B>>;

// The parallel launch of the shift-and kernel.
template <class A>
void intRightShiftAndParallel(const IndexRange& range, const ShiftAndBody<A>& body,
                              const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

// The parallel launch of the two-array kernel for single and double
// positions; integer positions launch it inline.
template <class A, std::floating_point B>
void bitgetVVParallel(const IndexRange& range, const BitgetVVBody<A, B>& body,
                      const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

namespace {

// One position for all elements: out[i] = bit s of a[i * aStride].
template <class A>
void shiftAndRun(A* out, const A* a, std::size_t aStride, std::size_t n, std::int32_t s) {
    const A one = 1;
    const ShiftAndBody<A> body{a, &one, out, aStride, 0, n, IntRightShiftAndSSE2Ftor{s}, IntRightShiftAndFtor<A>{s}};
    serialOrParallel(n, kBitgetShiftAndParallelFrom<A>, body, binarySIMDSerial, intRightShiftAndParallel);
}

// An array of checked positions: the two-array kernel.
template <class A, class B>
void vvRun(A* out, const A* a, const B* pos, std::size_t aStride, std::size_t posStride, std::size_t n) {
    const BitgetVVBody<A, B> body{a, pos, out, aStride, posStride, n, {}};
    if constexpr (std::floating_point<B>) {
        serialOrParallel(n, kBitgetPositionsParallelFrom, body, serialRun, bitgetVVParallel);
    } else {
        serialOrParallel(n, kBitgetPositionsParallelFrom, body);
    }
}

// The dispatcher's path for positions of type B (any integer class, single
// or double).
template <class A, class B>
void bitgetVVLauncher(A* out, const A* a, const B* pos, std::size_t aStride, std::size_t posStride, std::size_t n) {
    if (posStride == 0) {
        // Checked before n is looked at: a bad position fails also for n = 0.
        checkPositions<A>(pos, 1);
        shiftAndRun(out, a, aStride, n, static_cast<std::int32_t>(pos[0]) - 1);
        return;
    }
    if (n == 0) return;
    checkPositions<A>(pos, n);
    vvRun(out, a, pos, aStride, posStride, n);
}

}  // namespace

template <class A>
void bitgetIntegerByClass(A* out, const A* a, const kaArray_tag* pos, std::size_t aStride, std::size_t posStride,
                          std::size_t n) {
    visitPositionClass(classOf(pos),
                       [&]<class B>(TypeTag<B>) { bitgetVVLauncher(out, a, dataOf<B>(pos), aStride, posStride, n); });
}

#define BITFCNS_INSTANTIATE(A) \
    template void bitgetIntegerByClass<A>(A*, const A*, const kaArray_tag*, std::size_t, std::size_t, std::size_t);
BITFCNS_FOR_EACH_INTEGER(BITFCNS_INSTANTIATE)
#undef BITFCNS_INSTANTIATE

}  // namespace bitfcns
