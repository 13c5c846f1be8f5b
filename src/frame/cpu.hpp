// Which target the dispatch tables take. Each folder's vector code is built
// for the baseline (sse2) and, in one source compiled for AVX2 (see
// kit/target.hpp), for avx2; every table of targets asks useAvx2() to pick
// one of the two.
#pragma once

#include "kit/target.hpp"

namespace bitfcns {

namespace target_detail {
// The processor runs AVX2 instructions (asked once, when the library is
// loaded) and the baseline has not been forced (forceBaselineTarget, in the
// tests' build only).
extern bool avx2Chosen;
}  // namespace target_detail

// The tables take the AVX2 target.
inline bool useAvx2() noexcept { return target_detail::avx2Chosen; }

// The processor runs AVX2 instructions.
bool processorRunsAvx2() noexcept;

}  // namespace bitfcns

namespace bitfcns {

// Makes every table take the baseline target (on) or the processor's best
// again (off); returns whether the baseline was forced before. Built into
// the tests' static library only: the library itself reads no settings.
bool forceBaselineTarget(bool on) noexcept;

}  // namespace bitfcns
