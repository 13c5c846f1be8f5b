// bitshift: a scalar left shift, a scalar right shift and an array of
// shifts, on uint8, int32 and int64 data; and the scalar left shift written
// in place into reusable storage, which leaves out the page faults of a new
// output. Bytes processed are those of the data array, as for the memcpy
// baselines of the same element size.
#include "bench_support.hpp"

namespace {

using bench_support::Record;

enum class Shift { left, right, array, leftInPlace };

template <class T, Shift S>
void BM_bitshift(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    Record a = bench_support::rowOf<T>(n, [](std::size_t i) { return i * 2654435761u; });
    if (S == Shift::leftInPlace) kastandin::setFlags(a.get(), kaFlagStorageReusable);
    Record s = S == Shift::right ? bench_support::scalarOf<double>(-3)
               : S == Shift::array ? bench_support::rowOf<signed char>(n, [](std::size_t i) {
                                         return static_cast<int>(i % 15) - 7;
                                     })
                                   : bench_support::scalarOf<double>(3);
    bench_support::runGateway(state, intlogicBitShiftFcn, {a.get(), s.get()}, n * sizeof(T));
}

BENCHMARK(BM_bitshift<unsigned char, Shift::left>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<unsigned char, Shift::right>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<unsigned char, Shift::array>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<unsigned char, Shift::leftInPlace>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<int, Shift::left>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<int, Shift::right>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<int, Shift::array>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<int, Shift::leftInPlace>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<long, Shift::left>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<long, Shift::right>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<long, Shift::array>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitshift<long, Shift::leftInPlace>)->Apply(bench_support::standardSizes);

}  // namespace
