// The sse2 table, and the choice of a target.
#include "targets.hpp"
#include "kit/sse2.hpp"
#include "loop_rules.hpp"

#include "ka/standin.hpp"

#include <atomic>

namespace kastandin {

namespace sse2 {
// Builds the baseline loop table as a constant and selects, on each call of loops(), between it
// and the processor's best table.
constinit const Loops kLoops = loopTable();
}  // namespace sse2

namespace {
std::atomic<bool> baselineForced{false};

const Loops& processorLoops() noexcept {
    // A local static, so the check runs once, even when threads race to the first call.
    static const Loops& chosen = []() -> const Loops& {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0 ? avx2::kLoops : sse2::kLoops;
    }();
    return chosen;
}
}  // namespace

const Loops& loops() noexcept {
    return baselineForced.load(std::memory_order_relaxed) ? sse2::kLoops : processorLoops();
}

// Returns the previous setting, so a caller can restore it.
bool forceBaselineTarget(bool on) noexcept { return baselineForced.exchange(on, std::memory_order_relaxed); }

}  // namespace kastandin
