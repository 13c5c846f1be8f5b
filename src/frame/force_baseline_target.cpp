// The tests' switch to the baseline target (frame/cpu.hpp); linked into the
// static library that the tests and the fuzz targets use, never into the
// shared library.
#include "frame/cpu.hpp"

namespace bitfcns {

namespace {
bool forced = false;
}  // namespace

bool forceBaselineTarget(bool on) noexcept {
    const bool before = forced;
    forced = on;
    target_detail::avx2Chosen = !on && processorRunsAvx2();
    return before;
}

}  // namespace bitfcns
