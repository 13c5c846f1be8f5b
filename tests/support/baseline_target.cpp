// A run of the test binary with BITFCNS_TEST_TARGET=baseline in its
// environment holds the library (and the stand-in, where it has the switch)
// to the baseline target throughout; ctest registers every test a second
// time that way, under the prefix "baseline.".
#include "frame/cpu.hpp"

#include <cstdlib>
#include <cstring>

namespace kastandin {
// The stand-in's switch, where the stand-in has one.
[[gnu::weak]] bool forceBaselineTarget(bool on) noexcept;
}  // namespace kastandin

namespace {

const bool heldToBaseline = [] {
    const char* target = std::getenv("BITFCNS_TEST_TARGET");
    const bool baseline = target != nullptr && std::strcmp(target, "baseline") == 0;
    if (baseline) {
        bitfcns::forceBaselineTarget(true);
        if (&kastandin::forceBaselineTarget != nullptr) kastandin::forceBaselineTarget(true);
    }
    return baseline;
}();

}  // namespace
