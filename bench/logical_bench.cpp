// bitand, bitxor and bitcmp through their gateways.
#include "bench_support.hpp"

namespace {

using bench_support::Record;

// A two-operand gateway on two rows of T.
template <class T>
void runTwoRows(benchmark::State& state, kaGatewayFcn* gw) {
    // The benchmark argument counts elements, not bytes.
    const auto n = static_cast<std::size_t>(state.range(0));
    // Values stay within 0 to 250, so they fit an unsigned char and are whole numbers in a double;
    // i = 36 gives 252 % 251 = 1.
    Record a = bench_support::rowOf<T>(n, [](std::size_t i) { return i * 7 % 251; });
    // A different prime modulus keeps the rows from repeating together before 251 * 241 = 60491
    // elements. At i = 1 the pair is 7 and 13: AND gives 5, XOR gives 10.
    Record b = bench_support::rowOf<T>(n, [](std::size_t i) { return i * 13 % 241; });
    // The byte count covers one operand, not both.
    bench_support::runGateway(state, gw, {a.get(), b.get()}, n * sizeof(T));
}

template <class T>
void BM_bitand(benchmark::State& state) { runTwoRows<T>(state, intlogicBitAndFcn); }
template <class T>
void BM_bitxor(benchmark::State& state) { runTwoRows<T>(state, intlogicBitXorFcn); }

template <class T>
void BM_bitcmp(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Record a = bench_support::rowOf<T>(n, [](std::size_t i) { return i * 7 % 251; });
    // Counts one row's bytes, as the two-operand runs do, so the rates compare directly.
    bench_support::runGateway(state, intlogicBitCmpFcn, {a.get()}, n * sizeof(T));
}

BENCHMARK(BM_bitand<unsigned char>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitand<unsigned int>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitand<double>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitxor<unsigned char>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitxor<unsigned int>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitxor<double>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitcmp<unsigned char>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitcmp<unsigned int>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitcmp<double>)->Apply(bench_support::standardSizes);

}  // namespace
