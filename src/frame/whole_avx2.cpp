// The range check built for AVX2. Only the lane kit and the check are
// compiled for AVX2; the function that hands them out is not.
#include <immintrin.h>

#include "frame/cpu.hpp"
#include "frame/whole.hpp"

KIT_AVX2_BEGIN
#include "kit/avx2.hpp"
#include "frame/range_lanes.hpp"
KIT_AVX2_END

namespace bitfcns {

RangeCheck avx2RangeCheck(bool hiExclusive) noexcept {
    return hiExclusive ? &allFitLanes<kit::avx2::Lanes, true> : &allFitLanes<kit::avx2::Lanes, false>;
}

}  // namespace bitfcns
