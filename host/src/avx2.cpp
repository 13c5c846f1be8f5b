// The avx2 target: the stand-in's rules compiled for AVX2 in kastandin::avx2,
// and their table. Everything the rules use is included before the region
// opens, so only the kit and the rules are compiled for AVX2.
#include <immintrin.h>

#include "ka/elemtypes.hpp"
#include "kit/target.hpp"
#include "targets.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

KIT_AVX2_BEGIN
#undef KIT_TARGET
#define KIT_TARGET avx2
#include "kit/avx2.hpp"
#include "loop_rules.hpp"

namespace kastandin::avx2 {
constinit const Loops kLoops = loopTable();
}  // namespace kastandin::avx2
KIT_AVX2_END
