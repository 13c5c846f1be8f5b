// bitget's shift-and runs built for AVX2. Only the lane kit, the runs and
// the lane rule are compiled for AVX2; the getters that reach them are not.
#include <immintrin.h>

#include "bitget/shift_and_functors.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/simd_runs.hpp"
#include "frame/simd_store.hpp"

KIT_AVX2_BEGIN
#include "kit/avx2.hpp"
#include "frame/binary_simd_run.hpp"
#include "frame/unary_simd_run.hpp"
#include "bitget/shift_and_lanes.hpp"
KIT_AVX2_END

#include "frame/simd_avx2_runs.hpp"

namespace bitfcns {

#define BITFCNS_SHIFT_AND_AVX2_RUN(T) \
    BITFCNS_BINARY_AVX2_RUN(T, IntRightShiftAndSSE2Ftor, IntRightShiftAndFtor<T>)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_SHIFT_AND_AVX2_RUN)
#undef BITFCNS_SHIFT_AND_AVX2_RUN

}  // namespace bitfcns
