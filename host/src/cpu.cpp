/*
 * Allows the AVX2 loops only when the processor has AVX2, detected once, and a switch, on by
 * default, permits them.
 */
#include "cpu.hpp"

#include "ka/standin.hpp"

#include <atomic>

namespace kastandin {

namespace {
bool processorHasAvx2() noexcept {
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

std::atomic<bool> avx2Allowed{true};
}  // namespace

bool avx2Loops() noexcept { return processorHasAvx2() && avx2Allowed.load(std::memory_order_relaxed); }

// Returns the processor's support, whatever allow is.
bool allowAvx2(bool allow) {
    avx2Allowed.store(allow, std::memory_order_relaxed);
    return processorHasAvx2();
}

}  // namespace kastandin
