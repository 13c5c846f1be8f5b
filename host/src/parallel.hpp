// The host's own serial-or-parallel loop.
#pragma once

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstddef>

namespace kastandin {

// Calls body(begin, end) over [0, n): once on this thread when n is below
// threshold, else in TBB chunks of at least grain.
template <class Body>
void forChunks(std::size_t n, std::size_t threshold, std::size_t grain, const Body& body) {
    if (n < threshold) {
        if (n != 0) body(std::size_t{0}, n);
        return;
    }
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, n, grain),
                      [&](const tbb::blocked_range<std::size_t>& r) { body(r.begin(), r.end()); });
}

}  // namespace kastandin
