// The frame's vector code built for AVX2: the range check of double values
// and the test of single positions.
// Everything compiled for AVX2 here sits in namespace avx2 (the kit's and
// bitfcns::avx2); the getter that hands it out is built for the baseline.
#include "frame/cpu.hpp"
#include "frame/positions.hpp"
#include "frame/whole.hpp"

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
#include "frame/positions_lanes.hpp"
#include "frame/range_lanes.hpp"
KIT_AVX2_END

namespace bitfcns {

RangeCheck avx2RangeCheck(bool hiExclusive) noexcept {
    return hiExclusive ? &avx2::allFitLanes<kit::avx2::Lanes, true> : &avx2::allFitLanes<kit::avx2::Lanes, false>;
}

SinglesCheck avx2SinglesCheck() noexcept { return &avx2::singlesWithin<kit::avx2::Lanes>; }

}  // namespace bitfcns
