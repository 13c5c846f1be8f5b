// bitcmp's double-data loops built for AVX2. Only the lane kit, the loop and
// the lane rule are compiled for AVX2; the table that reaches them is not.
#include <immintrin.h>

#include "logical/bitcmp.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/double_road_runs.hpp"

KIT_AVX2_BEGIN
#include "kit/avx2.hpp"
#include "frame/double_road_loop.hpp"
#include "logical/bitcmp_lanes.hpp"
KIT_AVX2_END

namespace bitfcns {

BITFCNS_DOUBLE_ROAD_AVX2_RUNS(bitcmpDoubleAvx2Runs, BitcmpLanes, 1)

}  // namespace bitfcns
