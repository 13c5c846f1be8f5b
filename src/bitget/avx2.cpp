// bitget's vector code built for AVX2: the double-data loops and the
// shift-and runs. Everything compiled for AVX2 here sits in namespace avx2
// (the kit's and bitfcns::avx2); the getters that reach it are built for the
// baseline.
#include "bitget/double_rule.hpp"
#include "bitget/shift_and_functors.hpp"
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
#include "bitget/double_lanes.hpp"
#include "bitget/shift_and_lanes.hpp"
KIT_AVX2_END

#include "frame/simd_avx2_runs.hpp"

namespace bitfcns {

BITFCNS_DOUBLE_PATH_AVX2_RUNS(bitgetDoubleAvx2Runs, BitgetLanes, 2)

#define BITFCNS_SHIFT_AND_AVX2_RUN(T) \
    BITFCNS_BINARY_AVX2_RUN(T, IntRightShiftAndSSE2Ftor, IntRightShiftAndFtor<T>)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_SHIFT_AND_AVX2_RUN)
#undef BITFCNS_SHIFT_AND_AVX2_RUN

}  // namespace bitfcns
