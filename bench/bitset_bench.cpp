// bitset on int8 and double data: a scalar position with a scalar value, a
// scalar position with an array of values, and arrays of positions and
// values. Bytes processed are those of the data array (compare with memcpy of
// the same element size).
#include "bench_support.hpp"
#include "bitset/byclass/dispatch.hpp"
#include "bitset/paths.hpp"

namespace {

using bench_support::Record;
using bench_support::rowOf;
using bench_support::runTimed;
using bench_support::scalarOf;

// The factor 37 shares no divisor with 100, so each run of 100 elements holds every value from 0
// to 99 once: 0, 37, 74, 11, 48 and so on. All of them fit signed char and are exact in double, so
// both classes get the same numbers.
template <class T>
Record data(std::size_t n) {
    return rowOf<T>(n, [](std::size_t i) { return static_cast<int>((i * 37) % 100); });
}
// Positions cycle through 1 to 8, the whole width of int8. The double runs use the same eight, so
// they touch only low positions.
template <class T>
Record positions(std::size_t n) {
    return rowOf<T>(n, [](std::size_t i) { return 1 + i % 8; });
}
// Runs of three zeros and three ones. Against the cycle of eight positions the pair repeats every
// 24 elements, and within those each position meets both values.
Record logicalValues(std::size_t n) {
    return rowOf<bitfcns::Logical>(n, [](std::size_t i) { return static_cast<std::uint8_t>((i / 3) & 1); });
}

template <class T>
void BM_bitset_scalarPosition_scalarValue(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const Record a = data<T>(n), bit = scalarOf<T>(3), v = scalarOf<T>(0);
    bench_support::runGateway(state, intlogicBitSetFcn, {a.get(), bit.get(), v.get()}, n * sizeof(T));
}

template <class T>
void BM_bitset_scalarPosition_arrayValues(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    // The values follow the same rule as the data but sit in their own array. Only every hundredth
    // one is zero; the rest lie between 1 and 99.
    const Record a = data<T>(n), bit = scalarOf<T>(3), v = data<T>(n);
    bench_support::runGateway(state, intlogicBitSetFcn, {a.get(), bit.get(), v.get()}, n * sizeof(T));
}

template <class T>
void BM_bitset_arrayPositions_arrayValues(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    // Here the values are of the logical class whatever T is, unlike the two benchmarks above,
    // where they share the data's class.
    const Record a = data<T>(n), bit = positions<T>(n), v = logicalValues(n);
    bench_support::runGateway(state, intlogicBitSetFcn, {a.get(), bit.get(), v.get()}, n * sizeof(T));
}

BENCHMARK(BM_bitset_scalarPosition_scalarValue<signed char>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitset_scalarPosition_scalarValue<double>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitset_scalarPosition_arrayValues<signed char>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitset_scalarPosition_arrayValues<double>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitset_arrayPositions_arrayValues<signed char>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitset_arrayPositions_arrayValues<double>)->Apply(bench_support::standardSizes);

// The kernels alone, into an output made once: int8 through the per-class
// entry, double through the double-input kernel of uint64.
template <bool arrayValues>
void BM_bitset_kernel_int8(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const Record a = data<signed char>(n), bit = scalarOf<double>(3);
    const Record v = arrayValues ? data<signed char>(n) : scalarOf<signed char>(0);
    // Filling the output here touches its pages before the timing starts. It is separate from the
    // data, so every iteration reads unchanged input.
    const Record out = data<signed char>(n);
    runTimed(state, n, [&] {
        // The 0 goes with the single position; the argument after it must follow v, 1 for an array
        // of values and 0 for one value.
        bitfcns::bitsetIntegerByClass<signed char>(static_cast<signed char*>(out->data),
                                                   static_cast<const signed char*>(a->data), bit.get(), v.get(), 1, 1,
                                                   0, arrayValues ? 1 : 0, n);
    });
}

void BM_bitset_kernel_double(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const Record a = data<double>(n), bit = scalarOf<double>(3), out = data<double>(n);
    // Passed by address, so it has to outlive the timed loop.
    const std::uint8_t value = 1;
    runTimed(state, n * sizeof(double), [&] {
        bitfcns::bitsetDoubleByType<unsigned long>(a.get(), bit.get(), &value, out.get(), false, true, true);
    });
}

BENCHMARK(BM_bitset_kernel_int8<false>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitset_kernel_int8<true>)->Apply(bench_support::standardSizes);
BENCHMARK(BM_bitset_kernel_double)->Apply(bench_support::standardSizes);

}  // namespace
