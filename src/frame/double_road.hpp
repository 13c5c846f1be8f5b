// Double data read as whole numbers of an assumed integer type T (uint64
// unless a type name names another): the steps that bitcmp, bitget, bitset
// and bitshift share on such data, written once over the function's road.
//
// A Road gives:
// - its identifiers by role: sparseArgs, complexArgs, sizeMismatch (those
//   the two-operand front raises), unknownTypeString, outOfRange (a value of
//   A), and with a second operand secondOutOfRange;
// - arity: 1 (A), 2 (A and positions or shifts B) or 3 (A, B and values V);
// - Ftor<T>, the element rule, SSE2Ftor<T>, the same rule on two lanes
//   (see DoubleRoadSIMDBody), and parallelFrom, the first element count
//   filled in parallel;
// - secondRange<T>(), the whole numbers B must lie in (arity 2 and 3);
// - byType<T>(operands, out), the function's entry for one assumed type.
#pragma once

#include "frame/array.hpp"
#include "frame/bodies.hpp"
#include "frame/classes.hpp"
#include "frame/double_lanes.hpp"
#include "frame/launch.hpp"
#include "frame/operands.hpp"
#include "frame/typename.hpp"
#include "frame/whole.hpp"

#include <cstddef>
#include <cstdint>

namespace bitfcns {

// The operands of a double-road kernel; absent operands count as scalar.
struct DoubleOperands {
    const kaArray_tag* a;
    bool scalarA;
    const kaArray_tag* b = nullptr;  // positions or shifts, class double
    bool scalarB = true;
    const std::uint8_t* v = nullptr;  // bitset's logical values, one byte each
    bool scalarV = true;
};

// The element body of a double road: out[i] for every i of a range, from
// a[i * strideA], b[i * strideB] and the logical byte v[i * strideV]
// (strides 0 or 1; operands past the arity are not read). Two elements at a
// time go through sse2Ftor(a lanes, b lanes, value masks), or, when B is a
// scalar and the lane rule has one, through its Uniform rule made from that
// one B, called with (a lanes, value masks); an odd last element goes
// through the scalar ftor. Each rule gives what ftor gives, lane by lane.
template <int Arity, class SSE2Ftor, class Ftor>
struct DoubleRoadSIMDBody {
    const double* a;
    const double* b;
    const std::uint8_t* v;
    double* out;
    std::size_t strideA;
    std::size_t strideB;
    std::size_t strideV;
    std::size_t n;
    SSE2Ftor sse2Ftor;
    Ftor ftor;

    void operator()(const IndexRange& r) const {
        if constexpr (Arity == 1) {
            run<true, false, false>(r.begin(), r.end());
        } else {
            const bool arrA = strideA != 0, arrB = strideB != 0;
            if constexpr (Arity == 2) {
                if (arrA && arrB) run<true, true, false>(r.begin(), r.end());
                else if (arrA) run<true, false, false>(r.begin(), r.end());
                else if (arrB) run<false, true, false>(r.begin(), r.end());
                else run<false, false, false>(r.begin(), r.end());
            } else {
                if (strideV != 0) pickAB<true>(arrA, arrB, r);
                else pickAB<false>(arrA, arrB, r);
            }
        }
    }

private:
    template <bool ArrV>
    void pickAB(bool arrA, bool arrB, const IndexRange& r) const {
        if (arrA && arrB) run<true, true, ArrV>(r.begin(), r.end());
        else if (arrA) run<true, false, ArrV>(r.begin(), r.end());
        else if (arrB) run<false, true, ArrV>(r.begin(), r.end());
        else run<false, false, ArrV>(r.begin(), r.end());
    }

    double scalarAt(std::size_t i) const {
        const std::size_t ia = i * strideA;
        if constexpr (Arity == 1) return ftor(a[ia]);
        else if constexpr (Arity == 2) return ftor(a[ia], b[i * strideB]);
        else return ftor(a[ia], b[i * strideB], v[i * strideV]);
    }

    template <bool ArrA, bool ArrB, bool ArrV>
    void run(std::size_t begin, std::size_t end) const {
        const double* const pa = a;
        const double* const pb = b;
        const std::uint8_t* const pv = v;
        double* const dst = out;
        const __m128d a0 = ArrA ? _mm_setzero_pd() : _mm_set1_pd(pa[0]);
        __m128d b0 = _mm_setzero_pd();
        __m128i m0 = _mm_setzero_si128();
        if constexpr (Arity >= 2 && !ArrB) b0 = _mm_set1_pd(pb[0]);
        if constexpr (Arity == 3 && !ArrV) m0 = lanes::valueMask(pv[0]);
        constexpr bool uniform = Arity >= 2 && !ArrB && requires { typename SSE2Ftor::Uniform; };
        std::size_t i = begin;
        if constexpr (uniform) {
            const typename SSE2Ftor::Uniform u(sse2Ftor, pb[0]);
            for (; i + 2 <= end; i += 2) {
                const __m128d x = ArrA ? _mm_loadu_pd(pa + i) : a0;
                const __m128i m = (Arity == 3 && ArrV) ? lanes::valueMasks(pv + i) : m0;
                _mm_storeu_pd(dst + i, u(x, m));
            }
        } else {
            for (; i + 2 <= end; i += 2) {
                const __m128d x = ArrA ? _mm_loadu_pd(pa + i) : a0;
                const __m128d y = (Arity >= 2 && ArrB) ? _mm_loadu_pd(pb + i) : b0;
                const __m128i m = (Arity == 3 && ArrV) ? lanes::valueMasks(pv + i) : m0;
                _mm_storeu_pd(dst + i, sse2Ftor(x, y, m));
            }
        }
        if (i < end) dst[i] = scalarAt(i);
    }
};

// Checks every value of A used (one of a scalar A, also when out is empty;
// else all), then every B used, and writes out[0, n) with Road's element
// rule, n being out's element count: serially below Road::parallelFrom,
// else as one parallel loop. A bad value of A raises Road::outOfRange, a bad
// B Road::secondOutOfRange, before anything is written.
template <class Road, class T>
void doubleRoadByType(const DoubleOperands& op, kaArray_tag* out) {
    const std::uint64_t n = elementCount(out);
    const double* a = dataOf<double>(op.a);
    if (!allFitRange(a, op.scalarA ? 1 : n, integerRange(IntTraits<T>::classId)))
        raise<typename Road::outOfRange>();
    const double* b = nullptr;
    if constexpr (Road::arity >= 2) {
        b = dataOf<double>(op.b);
        if (!allFitRange(b, op.scalarB ? 1 : n, Road::template secondRange<T>()))
            raise<typename Road::secondOutOfRange>();
    }
    if (n == 0) return;

    using Body = DoubleRoadSIMDBody<Road::arity, typename Road::template SSE2Ftor<T>, typename Road::template Ftor<T>>;
    const Body body{a, b, op.v, mutableDataOf<double>(out), op.scalarA ? 0u : 1u, op.scalarB ? 0u : 1u,
                    op.scalarV ? 0u : 1u, n, {}, {}};
    serialOrParallel(n, Road::parallelFrom, body);
}

// The whole numbers a bit position of T may be: 1 to T's width.
template <class T>
constexpr IntegerRange positionRange() noexcept {
    return {1.0, static_cast<double>(IntTraits<T>::width), false};
}

// The assumed type: uint64 without a type name, else the class it names (0
// when it names none).
inline std::int32_t assumedType(const kaArray_tag* typeName) {
    return typeName ? parseAssumedType(typeName) : kaUINT64_CLASS;
}

// Raises Road::unknownTypeString unless t is an integer class; else runs
// Road's entry for that type.
template <class Road>
void runDoubleRoad(std::int32_t t, const DoubleOperands& op, kaArray_tag* out) {
    if (!isIntegerClassId(t)) raise<typename Road::unknownTypeString>();
    visitIntegerClass(t, [&]<class T>(TypeTag<T>) { Road::template byType<T>(op, out); });
}

// The double-input path of a function with data A and positions or shifts
// B, both double, and an optional type name (third input): sparse, complex,
// sizes, the type name read; then the new double output goes to plhs[0],
// and the assumed type and the values are checked and the output filled.
template <class Road>
void twoOperandDoubleInputs(OutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    const kaArray_tag* a = prhs[0];
    const kaArray_tag* b = prhs[1];
    if (isSparse(a) || isSparse(b)) raise<typename Road::sparseArgs>();
    if (isComplex(a) || isComplex(b)) raise<typename Road::complexArgs>();
    const bool scalarA = isScalar(a);
    const bool scalarB = isScalar(b);
    if (!operandSizesFit(a, b, nullptr, scalarA, scalarB, true)) raise<typename Road::sizeMismatch>();
    const std::int32_t t = assumedType(nrhs == 3 ? prhs[2] : nullptr);
    // The new array is the host's from here on, also if a check below fails.
    storeOutput(plhs, makeOutput(a, !scalarA && isReusable(a), sizeOperand(a, b, nullptr, scalarA, scalarB),
                                 kaDOUBLE_CLASS));
    runDoubleRoad<Road>(t, {a, scalarA, b, scalarB}, plhs[0].get());
}

}  // namespace bitfcns
