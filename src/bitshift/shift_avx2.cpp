// bitshift's integer SIMD runs built for AVX2: the one-count shifts and the
// shifts of 8- and 16-bit data by arrays of shifts. Only the lane kit, the
// runs and the lane rules are compiled for AVX2; the getters that reach them
// are not.
#include <immintrin.h>

#include "bitshift/shift_each.hpp"
#include "bitshift/shift_functors.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/simd_runs.hpp"
#include "frame/simd_store.hpp"

KIT_AVX2_BEGIN
#include "kit/avx2.hpp"
#include "frame/binary_simd_run.hpp"
#include "frame/unary_simd_run.hpp"
#include "bitshift/shift_each_lanes.hpp"
#include "bitshift/shift_lanes.hpp"
KIT_AVX2_END

#include "frame/simd_avx2_runs.hpp"

namespace bitfcns {

#define BITFCNS_SHIFT_AVX2_RUNS(T)                                          \
    BITFCNS_UNARY_AVX2_RUN(T, IntLeftShiftSSE2Ftor, IntLeftShiftFtor<T>) \
    BITFCNS_UNARY_AVX2_RUN(T, IntRightShiftSSE2Ftor, IntRightShiftFtor<T>)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_SHIFT_AVX2_RUNS)
#undef BITFCNS_SHIFT_AVX2_RUNS

template <class A, class N>
ShiftEachRun<A, N> shiftEachAvx2Run() noexcept {
    return &shiftEachRun<kit::avx2::Lanes, A, N>;
}
#define BITFCNS_SHIFT_EACH_AVX2_RUN(A, N) template ShiftEachRun<A, N> shiftEachAvx2Run<A, N>() noexcept;
BITFCNS_FOR_SHIFT_EACH_PAIRS(BITFCNS_SHIFT_EACH_AVX2_RUN)
#undef BITFCNS_SHIFT_EACH_AVX2_RUN

}  // namespace bitfcns
