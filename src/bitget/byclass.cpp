// bitget on integer data: the per-class dispatch, the position checks and
// the choice between the shift-and kernel (one position) and the two-array
// kernel (one position per element).
#include "bitget/bitget.hpp"
#include "bitget/kernels.hpp"
#include "bitget/shift_and.hpp"
#include "frame/all_of.hpp"
#include "frame/binary_simd.hpp"
#include "frame/bodies.hpp"
#include "frame/classes.hpp"
#include "frame/ids_bitsetget.hpp"
#include "frame/launch.hpp"
#include "frame/whole.hpp"

#include <type_traits>

namespace bitfcns {

namespace {

// An integer position b passes when 1 <= b <= width of A: b - 1 is formed
// in B's own unsigned type, so 0 and negative positions wrap above width - 1.
template <class A, class B>
bool positionFits(B b) noexcept {
    using UB = std::make_unsigned_t<B>;
    const UB c = static_cast<UB>(static_cast<UB>(b) - 1u);
    return c <= IntTraits<A>::width - 1;
}

// Every one of the positions 0 .. count - 1 passes, or the call raises.
template <class A, class B>
void checkPositions(const B* pos, std::size_t count) {
    const bool fits = allOfBlocks(pos, count, [](B b) {
        if constexpr (std::is_floating_point_v<B>) return floatPositionFits(b, IntTraits<A>::width);
        else return positionFits<A>(b);
    });
    if (!fits) raise<ORVANE::bitSetGet::BITOutOfRange>();
}

// One position for all elements: out[i] = bit s of a[i * aStride].
template <class A>
void shiftAndRun(A* out, const A* a, std::size_t aStride, std::size_t n, std::int32_t s) {
    const A one = 1;
    const bitfcnsBinarySIMDVectorOp<A, IntRightShiftAndSSE2Ftor, IntRightShiftAndFtor<A>> body{
        a, &one, out, aStride, 0, n, IntRightShiftAndSSE2Ftor{s}, IntRightShiftAndFtor<A>{s}};
    if (n < kBitgetShiftAndThreshold<A>) {
        binarySIMDSerial(body);
    } else {
        parallelLaunch(n, body);
    }
}

// An array of checked positions: the two-array kernel.
template <class A, class B>
void vvRun(A* out, const A* a, const B* pos, std::size_t aStride, std::size_t posStride, std::size_t n) {
    const bitfcnsTwoInputVectorOp<A, B, bitgetVVFtor<A, B>> body{a, pos, out, aStride, posStride, n, {}};
    serialOrParallel(n, kBitgetVVThreshold, body);
}

// The dispatcher's road for positions of type B (any integer class, single
// or double).
template <class A, class B>
void bitgetVVLauncher(A* out, const A* a, const B* pos, std::size_t, std::size_t aStride, std::size_t posStride,
                      std::size_t n) {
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
void bitgetIntegerByClass(A* out, const A* a, const kaArray_tag* pos, std::size_t outStride, std::size_t aStride,
                          std::size_t posStride, std::size_t n) {
    visitPositionClass(classOf(pos), [&]<class B>(TypeTag<B>) {
        bitgetVVLauncher(out, a, dataOf<B>(pos), outStride, aStride, posStride, n);
    });
}

#define BITFCNS_INSTANTIATE(A)                                                                                \
    template void bitgetIntegerByClass<A>(A*, const A*, const kaArray_tag*, std::size_t, std::size_t,         \
                                          std::size_t, std::size_t);
BITFCNS_FOR_EACH_INTEGER(BITFCNS_INSTANTIATE)
#undef BITFCNS_INSTANTIATE

}  // namespace bitfcns
