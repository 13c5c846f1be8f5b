// What the processor offers beyond SSE2, asked once per process.
#pragma once

namespace bitfcns {

// The processor runs AVX2 instructions.
inline bool cpuHasAvx2() noexcept {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace bitfcns
