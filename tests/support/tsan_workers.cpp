// Under ThreadSanitizer only: the test binary runs without TBB worker
// threads. The TBB runtime is not instrumented, so ThreadSanitizer cannot see
// how it hands a task to a worker and back, and reports every such handover
// as a race. Without workers each parallel loop still splits its range and
// runs every sub-range, on the thread that called it, and races between the
// threads that call the gateways stay visible. Races between the sub-ranges
// of one loop are shown by parallel_bodies_test.cpp, which runs each body's
// sub-ranges on plain threads.
#if defined(__SANITIZE_THREAD__)
#include <tbb/global_control.h>

namespace {
const tbb::global_control kNoWorkers(tbb::global_control::max_allowed_parallelism, 1);
}  // namespace
#endif
