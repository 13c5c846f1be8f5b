// bitget's double-data loops built for AVX2. Only the lane kit, the loop and
// the lane rule are compiled for AVX2; the table that reaches them is not.
#include <immintrin.h>

#include "bitget/double_rule.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"

BITFCNS_AVX2_BEGIN
#include "frame/lanes_avx2.hpp"
#include "frame/double_road_loop.hpp"
#include "bitget/double_lanes.hpp"
BITFCNS_AVX2_END

namespace bitfcns {

template <class T>
const DoubleRoadRunTable& bitgetDoubleAvx2Runs() noexcept {
    return kDoubleRoadRuns<Avx2Lanes, BitgetLanes<Avx2Lanes, T>, 2>;
}

#define BITFCNS_INSTANTIATE(T) template const DoubleRoadRunTable& bitgetDoubleAvx2Runs<T>() noexcept;
BITFCNS_FOR_EACH_INTEGER(BITFCNS_INSTANTIATE)
#undef BITFCNS_INSTANTIATE

}  // namespace bitfcns
