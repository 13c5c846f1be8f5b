// libFuzzer entry: one gateway call per input, under each target; a failed
// check, or targets that end the call differently, abort.
#include "run_one.hpp"

#include <tbb/global_control.h>

#include <cstdio>
#include <cstdlib>

// Parallel kernels run on two threads: their ranges are still split into
// subranges that run side by side, while a fuzzing process on every core
// does not each keep a full pool of workers busy waiting.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = bitfcns_fuzz::runOnEachTarget(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "check failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
