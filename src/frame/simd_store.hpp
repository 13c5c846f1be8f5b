// The vector stores of the SIMD loops: plain stores, or stores that go
// around the caches for long runs.
#pragma once

#include "frame/thresholds.hpp"
#include "kit/sse2.hpp"

#include <cstddef>

namespace bitfcns {

// Whether a run streams its vector stores: when they cover `bytes` bytes or
// more, or when the run is one piece of a parallel loop whose whole output
// is at least kStreamingWholeFrom bytes; never when the output is an
// operand's own storage, whose lines the loads have just brought in. A
// streaming run ends with streamFence(), so that its stores are ordered
// before whatever follows (such as the end of a parallel loop, after which
// another thread reads them).
inline bool streamsStores(std::size_t bytes, bool pieceOfLargeWhole, bool inPlace) noexcept {
    return !inPlace && (pieceOfLargeWhole || bytes >= kStreamingStoresFrom);
}
inline void streamFence() noexcept { kit::sse2::Lanes::fence(); }

}  // namespace bitfcns
