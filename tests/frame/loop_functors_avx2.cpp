// The AVX2 runs of the loop-testing functors (loop_functors.hpp).
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/simd_runs.hpp"
#include "frame/simd_store.hpp"
#include "kit/sse2.hpp"
#include "loop_functors.hpp"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Inside this region KIT_TARGET is avx2, so the lane rules and run templates land in
// bitfcns::avx2, apart from the baseline ones. The ordinary headers are included above it so that
// their code is not built for AVX2.
KIT_AVX2_BEGIN
#undef KIT_TARGET
#define KIT_TARGET avx2
#include "kit/avx2.hpp"
#include "frame/binary_simd_run.hpp"
#include "frame/unary_simd_run.hpp"
#include "loop_functor_lanes.hpp"
KIT_AVX2_END

#include "frame/simd_avx2_runs.hpp"

namespace bitfcns {

#define SIMD_TEST_AVX2_RUNS(T)                                                      \
    BITFCNS_UNARY_AVX2_RUN(T, simd_test::VectorMark, simd_test::ScalarMark<T>)       \
    BITFCNS_BINARY_AVX2_RUN(T, simd_test::VectorMark, simd_test::ScalarMark<T>)      \
    BITFCNS_BINARY_AVX2_RUN(T, simd_test::AddXorSSE2Ftor, simd_test::AddXorFtor<T>)
// Instantiates the runs for each integer class; a functor pair added to the tests needs its line
// in the macro.
BITFCNS_FOR_EACH_INTEGER(SIMD_TEST_AVX2_RUNS)
#undef SIMD_TEST_AVX2_RUNS

}  // namespace bitfcns
