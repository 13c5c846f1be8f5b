// bitset on integer data, 1.6e7 elements: one position and one value for
// the whole array, and arrays of positions and values of the data's class;
// through the gateway (a new output per call) and, for the arrays, through
// the per-class entry into an output allocated once.
#include "bench_support.hpp"
#include "bitset/byclass/dispatch.hpp"

#include <vector>

namespace {

using bench_support::Record;

template <class T>
Record dataOf(std::size_t n) {
    return bench_support::rowOf<T>(n, [](std::size_t i) { return i * 2654435761u; });
}

// Data, positions 1 to the width, and values alternating in runs of three.
template <class T>
struct ArrayInputs {
    explicit ArrayInputs(std::size_t n)
        : a(dataOf<T>(n)),
          bit(bench_support::rowOf<T>(n, [](std::size_t i) { return 1 + (i * 7) % (sizeof(T) * 8); })),
          v(bench_support::rowOf<T>(n, [](std::size_t i) { return (i / 3) % 2; })) {}
    Record a, bit, v;
};

template <class T>
void BM_bitset_scalar(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const Record a = dataOf<T>(n);
    const Record bit = bench_support::scalarOf<double>(sizeof(T) * 8 - 1);
    const Record v = bench_support::scalarOf<double>(1);
    bench_support::runGateway(state, intlogicBitSetFcn, {a.get(), bit.get(), v.get()}, n * sizeof(T));
}

template <class T>
void BM_bitset_arrays(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const ArrayInputs<T> in(n);
    bench_support::runGateway(state, intlogicBitSetFcn, {in.a.get(), in.bit.get(), in.v.get()}, n * sizeof(T));
}

template <class T>
void BM_bitset_arrays_kernel(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const ArrayInputs<T> in(n);
    std::vector<T> out(n);
    bench_support::runTimed(state, n * sizeof(T), [&] {
        bitfcns::bitsetIntegerByClass<T>(out.data(), static_cast<const T*>(in.a->data), in.bit.get(), in.v.get(), 1,
                                         1, 1, 1, n);
        benchmark::DoNotOptimize(out.data());
    });
}

void largeSize(benchmark::internal::Benchmark* b) { b->Arg(16000000)->UseRealTime(); }

BENCHMARK(BM_bitset_scalar<unsigned char>)->Apply(largeSize);
BENCHMARK(BM_bitset_scalar<unsigned short>)->Apply(largeSize);
BENCHMARK(BM_bitset_scalar<unsigned int>)->Apply(largeSize);
BENCHMARK(BM_bitset_scalar<unsigned long>)->Apply(largeSize);
BENCHMARK(BM_bitset_arrays<unsigned char>)->Apply(largeSize);
BENCHMARK(BM_bitset_arrays<unsigned short>)->Apply(largeSize);
BENCHMARK(BM_bitset_arrays<unsigned int>)->Apply(largeSize);
BENCHMARK(BM_bitset_arrays<unsigned long>)->Apply(largeSize);
BENCHMARK(BM_bitset_arrays_kernel<unsigned char>)->Apply(largeSize);
BENCHMARK(BM_bitset_arrays_kernel<unsigned short>)->Apply(largeSize);
BENCHMARK(BM_bitset_arrays_kernel<unsigned int>)->Apply(largeSize);
BENCHMARK(BM_bitset_arrays_kernel<unsigned long>)->Apply(largeSize);

}  // namespace
