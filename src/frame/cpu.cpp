/*
 * Asks the processor at load whether AVX2 runs.
 */
#include "frame/cpu.hpp"

namespace bitfcns {

bool processorRunsAvx2() noexcept {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

// False, so baseline, until this dynamic initialiser runs.
bool target_detail::avx2Chosen = processorRunsAvx2();

}  // namespace bitfcns
