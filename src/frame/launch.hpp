// The serial-or-parallel launch of an element body.
#pragma once

#include "frame/bodies.hpp"

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include <cstddef>

// The host's count of the library's parallel launches, where the host keeps
// one (the stand-in host does, for its tests and benchmarks). A weak
// reference: in a host without it the address is null and nothing is
// called, so the library needs nothing beyond the host's platform routines.
extern "C" __attribute__((weak, visibility("default"))) void bitfcnsNoteParallelLaunch() noexcept;

namespace bitfcns {

// Runs body over r as one TBB parallel loop with the given partitioner and
// waits for it; an empty range does nothing.
template <class Body>
void parallelLaunch(const IndexRange& r, const Body& body, const tbb::auto_partitioner& part) {
    if (r.empty()) return;
    if (&bitfcnsNoteParallelLaunch != nullptr) bitfcnsNoteParallelLaunch();
    tbb::parallel_for(r, body, part);
}

// Runs body over [0, n) as one TBB parallel loop (grain 1, auto partitioner)
// and waits for it; an empty range does nothing.
template <class Body>
void parallelLaunch(std::size_t n, const Body& body) {
    parallelLaunch(IndexRange(0, n, 1), body, tbb::auto_partitioner());
}

// A threshold that no count reaches: the kernel runs on this thread at
// every size.
inline constexpr std::size_t kNeverParallel = ~std::size_t{0};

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
