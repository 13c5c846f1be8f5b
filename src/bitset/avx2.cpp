// bitset's vector code built for AVX2: the double-data loops. Everything
// compiled for AVX2 here sits in namespace avx2 (the kit's and
// bitfcns::avx2); the table getter that reaches it is built for the
// baseline.
#include "bitset/paths.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/double_path_runs.hpp"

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
#include "frame/double_path_loop.hpp"
#include "bitset/double_lanes.hpp"
KIT_AVX2_END

namespace bitfcns {

BITFCNS_DOUBLE_PATH_AVX2_RUNS(bitsetDoubleAvx2Runs, BitsetLanes, 3)

}  // namespace bitfcns
