// The frame's checks over all elements and the SIMD loops' stores: from
// which counts they run on TBB's worker threads or store past the caches,
// and the pieces they take.
#pragma once

#include <cstddef>

namespace bitfcns {

// The range check of double values runs on TBB's worker threads from this
// many values, each thread taking chunks of kRangeCheckChunk.
inline constexpr std::size_t kRangeCheckParallelFrom = std::size_t{1} << 17;
inline constexpr std::size_t kRangeCheckChunk = std::size_t{1} << 15;
// The range check tests blocks of this many values without a branch inside.
inline constexpr std::size_t kRangeCheckBlock = 256;

// A test of every element in blocks (allBlocksPass) runs on TBB's worker
// threads from this many elements; blocks of kBlockTestBlock.
inline constexpr std::size_t kBlockTestParallelFrom = std::size_t{1} << 17;
inline constexpr std::size_t kBlockTestBlock = 4096;

// A run whose vector stores cover at least this many bytes streams them
// past the caches: the caches would not keep such an output anyway, and a
// plain store first reads in the line that it overwrites.
inline constexpr std::size_t kStreamingStoresFrom = std::size_t{1} << 22;
// The pieces of a parallel run stream their stores when the whole output is
// at least this large. Below it the pieces' output stays in the shared
// cache, where plain stores are faster (measured on this machine: parallel
// shifts of 8 and 16 MB lose by streaming, of 64 MB gain).
inline constexpr std::size_t kStreamingWholeFrom = std::size_t{1} << 25;

}  // namespace bitfcns
