// The serial-or-parallel launch of an element body.
#pragma once

#include "frame/bodies.hpp"

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include <atomic>
#include <cstddef>

namespace bitfcns {

// Called at every parallel launch when set; the library never sets it (the
// test program points it at the stand-in's launch counter).
inline std::atomic<void (*)() noexcept> parallelLaunchHook{nullptr};

// Runs body over r as one TBB parallel loop with the given partitioner and
// waits for it; an empty range does nothing.
template <class Body>
void parallelLaunch(const IndexRange& r, const Body& body, const tbb::auto_partitioner& part) {
    if (r.empty()) return;
    if (const auto hook = parallelLaunchHook.load(std::memory_order_relaxed)) hook();
    tbb::parallel_for(r, body, part);
}

// Runs body over [0, n) as one TBB parallel loop (grain 1, auto partitioner)
// and waits for it; an empty range does nothing.
template <class Body>
void parallelLaunch(std::size_t n, const Body& body) {
    parallelLaunch(IndexRange(0, n, 1), body, tbb::auto_partitioner());
}

// Runs body over [0, n): on this thread when n is below the kernel's
// threshold (its first parallel count), else as a parallel loop.
template <class Body>
void serialOrParallel(std::size_t n, std::size_t threshold, const Body& body) {
    if (n < threshold) {
        body(IndexRange(0, n, 1));
    } else {
        parallelLaunch(n, body);
    }
}

}  // namespace bitfcns
