// The test program counts the library's parallel launches with the stand-in's
// counter (kastandin::parallelLaunches), connected before any test runs.
#include "frame/launch.hpp"
#include "ka/standin.hpp"

namespace {
[[maybe_unused]] const bool kCountsLaunches = [] {
    bitfcns::parallelLaunchHook.store(&kastandin::noteParallelLaunch);
    return true;
}();
}  // namespace
