// The parallel launch of a shift body over a given range.
#pragma once

#include "frame/bodies.hpp"
#include "ka/standin.hpp"

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

namespace bitfcns {

// Runs body over range as one TBB parallel loop and waits for it; an empty
// range starts no task.
template <class Body>
void parallelShift(const IndexRange& range, const Body& body, const tbb::auto_partitioner& partitioner) {
    if (range.empty()) return;
    kastandin::noteParallelLaunch();
    tbb::parallel_for(range, body, partitioner);
}

}  // namespace bitfcns
