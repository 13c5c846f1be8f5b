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

#include <type_traits>

namespace bitfcns {

namespace {

// One position for all elements: out[i] = bit s of a[i * aStride].
template <class A>
void shiftAndRun(A* out, const A* a, std::size_t aStride, std::size_t n, std::int32_t s) {
    const A one = 1;
    const bitfcnsBinarySIMDVectorOp<A, IntRightShiftAndSSE2Ftor, IntRightShiftAndFtor<A>> body{
        a, &one, out, aStride, 0, n, IntRightShiftAndSSE2Ftor{s}, IntRightShiftAndFtor<A>{s}};
    serialOrParallel(n, kBitgetShiftAndParallelFrom<A>, body);
}

// An array of checked positions: the two-array kernel.
template <class A, class B>
void vvRun(A* out, const A* a, const B* pos, std::size_t aStride, std::size_t posStride, std::size_t n) {
    const bitfcnsTwoInputVectorOp<A, B, bitgetVVFtor<A, B>> body{a, pos, out, aStride, posStride, n, {}};
    serialOrParallel(n, kBitgetPositionsParallelFrom, body);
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
