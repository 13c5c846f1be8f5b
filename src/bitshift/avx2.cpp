// bitshift's vector code built for AVX2: the double-data loops, the
// one-count shifts and the shifts of 8- and 16-bit data by arrays of shifts.
// Everything compiled for AVX2 here sits in namespace avx2 (the kit's and
// bitfcns::avx2); the getters that reach it are built for the baseline.
#include "bitshift/double_path.hpp"
#include "bitshift/shift_each.hpp"
#include "bitshift/shift_functors.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/double_path_runs.hpp"
#include "frame/simd_runs.hpp"
#include "frame/simd_store.hpp"

#include "kit/sse2.hpp"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

KIT_AVX2_BEGIN
#undef KIT_TARGET
#define KIT_TARGET avx2
#include "kit/avx2.hpp"
#include "frame/binary_simd_run.hpp"
#include "frame/double_path_loop.hpp"
#include "frame/unary_simd_run.hpp"
#include "bitshift/double_lanes.hpp"
#include "bitshift/shift_each_lanes.hpp"
#include "bitshift/shift_lanes.hpp"
KIT_AVX2_END

#include "frame/simd_avx2_runs.hpp"

namespace bitfcns {

BITFCNS_DOUBLE_PATH_AVX2_RUNS(bitshiftDoubleAvx2Runs, BitshiftLanes, 2)

#define BITFCNS_SHIFT_AVX2_RUNS(T)                                       \
    BITFCNS_UNARY_AVX2_RUN(T, IntLeftShiftSSE2Ftor, IntLeftShiftFtor<T>) \
    BITFCNS_UNARY_AVX2_RUN(T, IntRightShiftSSE2Ftor, IntRightShiftFtor<T>)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_SHIFT_AVX2_RUNS)
#undef BITFCNS_SHIFT_AVX2_RUNS

template <class A, class N>
ShiftEachRun<A, N> shiftEachAvx2Run() noexcept {
    return &avx2::shiftEachRun<kit::avx2::Lanes, A, N>;
}
#define BITFCNS_SHIFT_EACH_AVX2_RUN(A, N) template ShiftEachRun<A, N> shiftEachAvx2Run<A, N>() noexcept;
BITFCNS_FOR_SHIFT_EACH_PAIRS(BITFCNS_SHIFT_EACH_AVX2_RUN)
#undef BITFCNS_SHIFT_EACH_AVX2_RUN

}  // namespace bitfcns
