// The avx2 target: the stand-in's rules compiled for AVX2 in kastandin::avx2,
// and their table. Everything the rules use is included before the bracket
// opens, so only the kit and the rules are compiled for AVX2.
#include <immintrin.h>

#include "ka/elemtypes.hpp"
#include "targets.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

KASTANDIN_AVX2_BEGIN
#include "lanes_avx2.hpp"

namespace kastandin::avx2 {
using Kit = Avx2Lanes;
#include "convert_rules.hpp"
#include "loop_rules.hpp"

constinit const Loops kLoops = loopTable();
}  // namespace kastandin::avx2
KASTANDIN_AVX2_END
