// Baseline: memcpy of the same byte counts the bit functions read and write.
#include "bench_support.hpp"

#include <vector>

namespace {

template <std::size_t ElemBytes>
void BM_memcpy(benchmark::State& state) {
    // 1000 elements at ElemBytes 8 copy 8000 bytes.
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * ElemBytes;
    // Both buffers are written here, before the timed lambda, so first-touch page faults stay out
    // of the measurement.
    std::vector<unsigned char> src(bytes, 1), dst(bytes);
    bench_support::runTimed(state, bytes, [&] {
        std::memcpy(dst.data(), src.data(), bytes);
        // Nothing reads dst, so without this the compiler could drop the copy.
        benchmark::DoNotOptimize(dst.data());
    });
}

BENCHMARK(BM_memcpy<1>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_memcpy<2>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_memcpy<4>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_memcpy<8>)->Apply(bench_support::standardSizes);

}  // namespace

BENCHMARK_MAIN();
