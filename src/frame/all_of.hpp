// A test of every element in blocks, run over long inputs on TBB's worker
// threads.
#pragma once

#include "frame/parallel_all.hpp"
#include "frame/thresholds.hpp"

#include <algorithm>
#include <cstddef>

namespace bitfcns {

// True when pass(b, e) holds for every block [b, e) of [0, n): on this
// thread in blocks that stop at the first failing one below
// kBlockTestParallelFrom elements, else split over TBB's worker threads. The
// answer does not depend on the split, so a check built on it fails exactly
// when a loop over the elements in index order would. pass must not throw.
// Such a test is not one of the kernels' parallel launches.
template <class Pass>
bool allBlocksPass(std::size_t n, Pass pass) {
    if (n < kBlockTestParallelFrom) {
        for (std::size_t b = 0; b < n; b += kBlockTestBlock)
            if (!pass(b, std::min(n, b + kBlockTestBlock))) return false;
        return true;
    }
    return allChunksInParallel(n, kBlockTestBlock, pass);
}

}  // namespace bitfcns
