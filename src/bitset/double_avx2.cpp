// bitset's double-data loops built for AVX2. Only the lane kit, the loop and
// the lane rule are compiled for AVX2; the table that reaches them is not.
#include <immintrin.h>

#include "bitset/paths.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"

BITFCNS_AVX2_BEGIN
#include "frame/lanes_avx2.hpp"
#include "frame/double_road_loop.hpp"
#include "bitset/double_lanes.hpp"
BITFCNS_AVX2_END

namespace bitfcns {

template <class T>
const DoubleRoadRunTable& bitsetDoubleAvx2Runs() noexcept {
    return kDoubleRoadRuns<Avx2Lanes, BitsetLanes<Avx2Lanes, T>, 3>;
}

#define BITFCNS_INSTANTIATE(T) template const DoubleRoadRunTable& bitsetDoubleAvx2Runs<T>() noexcept;
BITFCNS_FOR_EACH_INTEGER(BITFCNS_INSTANTIATE)
#undef BITFCNS_INSTANTIATE

}  // namespace bitfcns
