#include "frame/cpu.hpp"

namespace bitfcns {

bool hasAvx2() noexcept {
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

}  // namespace bitfcns
