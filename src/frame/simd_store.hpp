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

// An aligned 16-byte store, non-temporal when Stream holds.
template <bool Stream>
inline void storeVector(void* p, __m128i v) noexcept {
    if constexpr (Stream) _mm_stream_si128(static_cast<__m128i*>(p), v);
    else _mm_store_si128(static_cast<__m128i*>(p), v);
}

// Whether a run streams its vector stores: when they cover `bytes` bytes or
// more, or when the run is one piece of a whole (such as a parallel loop's)
// whose output is that large. A streaming run ends with streamFence(), so
// that its stores are ordered before whatever follows (such as the end of a
// parallel loop, after which another thread reads them).
inline bool streamsStores(std::size_t bytes, bool pieceOfLargeWhole) noexcept {
    return pieceOfLargeWhole || bytes >= kStreamingStoresFrom;
}
inline void streamFence() noexcept { _mm_sfence(); }

}  // namespace bitfcns
