// bitshift's integer SIMD runs built for AVX2: the one-count shifts. Only
// the lane kit, the runs and the lane rules are compiled for AVX2; the
// getters that reach them are not.
#include <immintrin.h>

#include "bitshift/shift_functors.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/simd_runs.hpp"
#include "frame/simd_store.hpp"

BITFCNS_AVX2_BEGIN
#include "frame/lanes_avx2.hpp"
#include "frame/binary_simd_run.hpp"
#include "frame/unary_simd_run.hpp"
#include "bitshift/shift_lanes.hpp"
BITFCNS_AVX2_END

#include "frame/simd_avx2_runs.hpp"

namespace bitfcns {

#define BITFCNS_SHIFT_AVX2_RUNS(T)                                          \
    BITFCNS_UNARY_AVX2_RUN(T, IntLeftShiftSSE2Ftor, IntLeftShiftFtor<T>) \
    BITFCNS_UNARY_AVX2_RUN(T, IntRightShiftSSE2Ftor, IntRightShiftFtor<T>)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_SHIFT_AVX2_RUNS)
#undef BITFCNS_SHIFT_AVX2_RUNS

}  // namespace bitfcns
