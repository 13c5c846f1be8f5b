// The vector stores of the SIMD loops: plain stores, or stores that go
// around the caches for long runs.
#pragma once

#include <emmintrin.h>

#include <cstddef>

namespace bitfcns {

// A run whose vector stores cover at least this many bytes streams them
// past the caches: the caches would not keep such an output anyway, and a
// plain store first reads in the line that it overwrites.
inline constexpr std::size_t kStreamingStoresFrom = std::size_t{1} << 22;
// The pieces of a parallel run stream their stores when the whole output is
// at least this large. Below it the pieces' output stays in the shared
// cache, where plain stores are faster (measured on this machine: parallel
// shifts of 8 and 16 MB lose by streaming, of 64 MB gain).
inline constexpr std::size_t kStreamingWholeFrom = std::size_t{1} << 25;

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
inline void streamFence() noexcept { _mm_sfence(); }

}  // namespace bitfcns
