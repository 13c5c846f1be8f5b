// The shift launchers, one per pair of data class A and shift class N, and
// the per-class dispatcher that picks one by the class of the shifts.
#pragma once

#include "bitshift/byclass.hpp"
#include "bitshift/shift_array.hpp"
#include "bitshift/shift_simd.hpp"
#include "bitshift/thresholds.hpp"
#include "frame/array.hpp"
#include "frame/ids_bitshift.hpp"
#include "frame/launch.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace bitfcns {

// How one shift value s acts on every element of A.
enum class ScalarShiftRoute {
    zeroFill,   // every element 0
    left,       // shifted left by count (1 to w - 1)
    right,      // shifted right by count (0 to w - 1)
    sign,       // s <= -w: the sign fill of a signed A, zeros for an unsigned A
};
struct ScalarShift {
    ScalarShiftRoute route;
    int count;
};

// The region of s for data of width w. Comparisons are made in N's own type
// (int64: the lower bound as a double).
template <class N>
ScalarShift classifyScalarShift(N s, int w) {
    using R = ScalarShiftRoute;
    if constexpr (std::is_floating_point_v<N>) {
        if (s > N{0})
            return s < static_cast<N>(w) ? ScalarShift{R::left, static_cast<int>(s)} : ScalarShift{R::zeroFill, 0};
        // -0.0 lands here: a right shift by 0.
        return s > -static_cast<N>(w) ? ScalarShift{R::right, -static_cast<int>(s)} : ScalarShift{R::sign, 0};
    } else if constexpr (std::is_unsigned_v<N>) {
        if (s == 0) return {R::right, 0};
        return s > static_cast<N>(w - 1) ? ScalarShift{R::zeroFill, 0} : ScalarShift{R::left, static_cast<int>(s)};
    } else {
        if (s <= 0) {
            bool inside;
            if constexpr (sizeof(N) == 8) inside = static_cast<double>(s) > -static_cast<double>(w);
            else inside = s >= static_cast<N>(-(w - 1));
            return inside ? ScalarShift{R::right, -static_cast<int>(s)} : ScalarShift{R::sign, 0};
        }
        return s > static_cast<N>(w - 1) ? ScalarShift{R::zeroFill, 0} : ScalarShift{R::left, static_cast<int>(s)};
    }
}

// Writes out[0, n) for one shift count shared by every element: a right
// shift by w - 1 for the sign fill of a signed A, zeros for every element
// shifted out, else the SIMD kernel left or right by the count. The sign
// fill and every right shift of int64 data run on this thread at every size.
template <class A>
void shiftByScalar(A* out, const A* a, std::size_t strideA, std::size_t n, ScalarShift shift) {
    using R = ScalarShiftRoute;
    constexpr int w = static_cast<int>(IntTraits<A>::width);
    constexpr bool int64 = w == 64 && IntTraits<A>::isSigned;
    const int c = shift.count;
    if (shift.route == R::left) {
        const LeftShiftBody<A> body{a, out, strideA, n, IntLeftShiftSSE2Ftor{c}, IntLeftShiftFtor<A>{c}};
        serialOrParallel(n, kBitshiftScalarParallelFrom<A>, body, unarySIMDSerial, intLeftShiftParallel);
    } else if (shift.route == R::right || (shift.route == R::sign && IntTraits<A>::isSigned)) {
        if constexpr (!int64) {
            if (shift.route == R::right) return intRightShiftLauncher<A>(a, out, strideA, n, c);
        }
        // The sign fill, and a right shift of int64 data.
        const int k = shift.route == R::sign ? w - 1 : c;
        unarySIMDSerial(RightShiftBody<A>{a, out, strideA, n, IntRightShiftSSE2Ftor{k}, IntRightShiftFtor<A>{k}});
    } else if (n != 0) {
        std::memset(out, 0, n * sizeof(A));
    }
}

// Writes out[0, n): a[i * strideA] shifted by b[i * strideN]. Single and
// double shift values are checked first (one for a scalar shift, also when n
// is 0; all n of an array) and the first that is not a finite whole number
// raises "inputsMustBeIntegers" before any element is written.
template <class A, class N>
void bitshiftVVLauncher(A* out, const A* a, const N* b, std::size_t strideA, std::size_t strideN, std::size_t n) {
    constexpr int w = static_cast<int>(IntTraits<A>::width);
    if constexpr (std::is_floating_point_v<N>) checkWholeShifts(b, strideN == 0 ? 1 : n);
    if (strideN == 0) {
        shiftByScalar(out, a, strideA, n, classifyScalarShift(b[0], w));
        return;
    }
    const bitfcnsTwoInputVectorOp<A, N, bitshiftVVFtor<A, N>> body{a, b, out, strideA, strideN, n,
                                                                   bitshiftVVFtor<A, N>{w}};
    serialOrParallel(n, kBitshiftArrayParallelFrom, body);
}

template <class A>
void bitshiftIntegerByClass(A* out, const A* a, const kaArray_tag* shifts, std::size_t strideA, std::size_t strideN,
                            std::size_t n) {
    std::int32_t cls = classOf(shifts);
    if (cls != kaSINGLE_CLASS && !isIntegerClassId(cls)) cls = kaDOUBLE_CLASS;
    const void* data = shifts->data;
    visitPositionClass(cls, [&](auto tag) {
        using N = typename decltype(tag)::type;
        bitshiftVVLauncher<A, N>(out, a, static_cast<const N*>(data), strideA, strideN, n);
    });
}

}  // namespace bitfcns
