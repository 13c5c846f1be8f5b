// A test over all elements split across TBB's worker threads. It is a check,
// not an element kernel: it reports no parallel launch.
#pragma once

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace bitfcns {

// True when test(b, e) holds for every chunk [b, e) of [0, n), chunks being
// `grain` elements long (the last one shorter). The chunks are tested in
// parallel; once one fails, chunks not yet started are skipped. The answer
// is the same as a serial loop over the chunks.
template <class Test>
bool allChunksInParallel(std::size_t n, std::size_t grain, const Test& test) {
    std::atomic<bool> failed{false};
    const std::size_t chunks = (n + grain - 1) / grain;
    tbb::parallel_for(
        tbb::blocked_range<std::size_t>(0, chunks, 1),
        [&](const tbb::blocked_range<std::size_t>& r) {
            for (std::size_t c = r.begin(); c != r.end(); ++c) {
                if (failed.load(std::memory_order_relaxed)) return;
                const std::size_t b = c * grain;
                if (!test(b, std::min(n, b + grain))) failed.store(true, std::memory_order_relaxed);
            }
        },
        tbb::auto_partitioner());
    return !failed.load(std::memory_order_relaxed);
}

}  // namespace bitfcns
