/*
 * Supplies the SSE2 test of single positions and chooses between it and the AVX2 one through
 * useAvx2().
 */
#include "frame/positions.hpp"

#include "frame/cpu.hpp"
#include "frame/positions_lanes.hpp"
#include "kit/sse2.hpp"

namespace bitfcns {

SinglesCheck sse2SinglesCheck() noexcept { return &sse2::singlesWithin<kit::sse2::Lanes>; }

SinglesCheck singlesCheck() noexcept { return useAvx2() ? avx2SinglesCheck() : sse2SinglesCheck(); }

}  // namespace bitfcns
