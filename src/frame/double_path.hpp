// Double data read as whole numbers of an assumed integer type T (uint64
// unless a type name names another): the steps that bitcmp, bitget, bitset
// and bitshift share on such data, written once over the function's double path.
//
// A Path gives:
// - its identifiers by role: sparseArgs, complexArgs, sizeMismatch (those
//   the two-operand front raises), unknownTypeString, outOfRange (a value of
//   A), and with a second operand secondOutOfRange;
// - arity: 1 (A), 2 (A and positions or shifts B) or 3 (A, B and values V);
// - Ftor<T>, the element rule, Lanes<L, T>, the same rule on the lanes of
//   a lane kit L (see DoublePathSIMDBody), avx2Runs(class id), its loops
//   built for AVX2, and parallelFrom, the first element count filled in
//   parallel;
// - secondRange<T>(), the whole numbers B must lie in (arity 2 and 3);
// - byType<T>(operands, out), the function's entry for one assumed type.
#pragma once

#include "frame/array.hpp"
#include "frame/bodies.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/double_path_loop.hpp"
#include "frame/launch.hpp"
#include "frame/operands.hpp"
#include "frame/typename.hpp"
#include "frame/whole.hpp"
#include "kit/sse2.hpp"

#include <cstddef>
#include <cstdint>

namespace bitfcns {

// The operands of a double-path kernel; absent operands count as scalar.
struct DoubleOperands {
    const kaArray_tag* a;
    bool scalarA;
    const kaArray_tag* b = nullptr;  // positions or shifts, class double
    bool scalarB = true;
    const std::uint8_t* v = nullptr;  // bitset's logical values, one byte each
    bool scalarV = true;
};

// The element body of a double path: out[i] for every i of a range, from
// a[i * strideA], b[i * strideB] and the logical byte v[i * strideV]
// (strides 0 or 1): whole registers through the loops of the lane rule
// Lanes<L, T> (AVX2's first when the processor has it and the double path has
// them, then SSE2's), the last elements through the scalar ftor. The lane
// rules give what ftor gives, lane by lane.
template <int Arity, template <class, class> class Lanes, class T, class Ftor>
struct DoublePathSIMDBody {
    DoublePathSpan span;
    std::size_t strideA;
    std::size_t strideB;
    std::size_t strideV;
    std::size_t n;
    const DoublePathRunTable* avx2;  // null: none
    Ftor ftor;

    void operator()(const IndexRange& r) const {
        const int pattern = arrayPattern(strideA != 0, strideB != 0, strideV != 0);
        std::size_t i = r.begin();
        if (r.end() - i >= kit::sse2::Lanes::size) {
            if (avx2 != nullptr && useAvx2()) i = avx2->run[pattern](span, i, r.end());
            using Sse2Rule = Lanes<kit::sse2::Lanes, T>;
            i = sse2::kDoublePathRuns<kit::sse2::Lanes, Sse2Rule, Arity>.run[pattern](span, i, r.end());
        }
        for (; i != r.end(); ++i) span.out[i] = scalarAt(i);
    }

private:
    double scalarAt(std::size_t i) const {
        const double a = span.a[i * strideA];
        if constexpr (Arity == 1) return ftor(a);
        else if constexpr (Arity == 2) return ftor(a, span.b[i * strideB]);
        else return ftor(a, span.b[i * strideB], span.v[i * strideV]);
    }
};

// The element body of Path's double path for assumed type T.
template <class Path, class T>
using DoublePathBody = DoublePathSIMDBody<Path::arity, Path::template Lanes, T, typename Path::template Ftor<T>>;

// Checks every value of A used (one of a scalar A, also when out is empty;
// else all), then every B used, and writes out[0, n) with Path's element
// rule, n being out's element count: serially below Path::parallelFrom,
// else through parallel, the double path's parallel launch for T. A bad
// value of A raises Path::outOfRange, a bad B Path::secondOutOfRange,
// before anything is written.
template <class Path, class T>
void doublePathByType(const DoubleOperands& op, kaArray_tag* out, ParallelLaunch<DoublePathBody<Path, T>> parallel) {
    const std::uint64_t n = elementCount(out);
    const double* a = dataOf<double>(op.a);
    if (!allFitRange(a, op.scalarA ? 1 : n, integerRange(IntTraits<T>::classId))) raise<typename Path::outOfRange>();
    const double* b = nullptr;
    if constexpr (Path::arity >= 2) {
        b = dataOf<double>(op.b);
        if (!allFitRange(b, op.scalarB ? 1 : n, Path::template secondRange<T>()))
            raise<typename Path::secondOutOfRange>();
    }
    if (n == 0) return;

    const DoublePathBody<Path, T> body{{a, b, op.v, mutableDataOf<double>(out)},
                                       op.scalarA ? 0u : 1u,
                                       op.scalarB ? 0u : 1u,
                                       op.scalarV ? 0u : 1u,
                                       n,
                                       &Path::avx2Runs(IntTraits<T>::classId),
                                       {}};
    serialOrParallel(n, Path::parallelFrom, body, serialRun, parallel);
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

// Raises Path::unknownTypeString unless t is an integer class; else runs
// Path's entry for that type.
template <class Path>
void runDoublePath(std::int32_t t, const DoubleOperands& op, kaArray_tag* out) {
    if (!isIntegerClassId(t)) raise<typename Path::unknownTypeString>();
    visitIntegerClass(t, [&]<class T>(TypeTag<T>) { Path::template byType<T>(op, out); });
}

// The double-input path of a function with data A and positions or shifts
// B, both double, and an optional type name (third input): sparse, complex,
// sizes, the type name read; then the new double output goes to plhs[0],
// and the assumed type and the values are checked and the output filled.
template <class Path>
void twoOperandDoublePath(OutputHandle* plhs, int nrhs, const kaArray_tag** prhs) {
    const kaArray_tag* a = prhs[0];
    const kaArray_tag* b = prhs[1];
    if (isSparse(a) || isSparse(b)) raise<typename Path::sparseArgs>();
    if (isComplex(a) || isComplex(b)) raise<typename Path::complexArgs>();
    const bool scalarA = isScalar(a);
    const bool scalarB = isScalar(b);
    if (!operandSizesFit(a, b, nullptr, scalarA, scalarB, true)) raise<typename Path::sizeMismatch>();
    const std::int32_t t = assumedType(nrhs == 3 ? prhs[2] : nullptr);
    // The new array is the host's from here on, also if a check below fails.
    storeOutput(plhs,
                makeOutput(a, !scalarA && isReusable(a), sizeOperand(a, b, nullptr, scalarA, scalarB), kaDOUBLE_CLASS));
    runDoublePath<Path>(t, {a, scalarA, b, scalarB}, plhs[0].get());
}

}  // namespace bitfcns
