// A run of the test binary with BITFCNS_TEST_TARGET=baseline in its
// environment holds the library and the stand-in to the baseline target
// throughout; ctest registers every test a second time that way, under the
// prefix "baseline.".
#include "frame/cpu.hpp"
#include "ka/standin.hpp"

#include <cstdlib>
#include <cstring>

namespace {

const bool heldToBaseline = [] {
    const char* target = std::getenv("BITFCNS_TEST_TARGET");
    const bool baseline = target != nullptr && std::strcmp(target, "baseline") == 0;
    if (baseline) {
        bitfcns::forceBaselineTarget(true);
        kastandin::forceBaselineTarget(true);
    }
    return baseline;
}();

}  // namespace
