// The element loops of a double path as plain functions, one per pattern
// of scalar and array operands, so that loops compiled for AVX2 can be
// reached from code compiled for SSE2.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bitfcns {

// The operands of a double path's element loop: A, B (positions or shifts)
// and the logical value bytes V; those past the double path's arity are not read.
struct DoublePathSpan {
    const double* a;
    const double* b;
    const std::uint8_t* v;
    double* out;
};

// Writes out[begin, r) and returns r; fewer than one register of elements
// are left before end.
using DoublePathRun = std::size_t (*)(const DoublePathSpan& span, std::size_t begin, std::size_t end);

// The loops of one double path and assumed type for one lane kit, by the pattern
// of array operands: bit 0 for A, bit 1 for B, bit 2 for V. Patterns that
// the double path never forms are null.
struct DoublePathRunTable {
    DoublePathRun run[8];
};

inline int arrayPattern(bool arrA, bool arrB, bool arrV) noexcept {
    return (arrA ? 1 : 0) | (arrB ? 2 : 0) | (arrV ? 4 : 0);
}

// Defines `const DoublePathRunTable& name(std::int32_t assumedType)`, the
// AVX2 loops of the lane rule Rule<kit::avx2::Lanes, T> (arity 1 to 3) for the
// integer class assumedType. Expand it in the folder's avx2.cpp after
// KIT_AVX2_END, so that the function itself is built as usual.
#define BITFCNS_DOUBLE_PATH_AVX2_RUNS(name, Rule, arity)                                             \
    const DoublePathRunTable& name(std::int32_t assumedType) noexcept {                              \
        return visitIntegerClass(assumedType, []<class T>(TypeTag<T>) -> const DoublePathRunTable& { \
            return avx2::kDoublePathRuns<kit::avx2::Lanes, avx2::Rule<kit::avx2::Lanes, T>, arity>;  \
        });                                                                                          \
    }

}  // namespace bitfcns
