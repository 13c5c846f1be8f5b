// bitget on uint8 and uint64 data, with one position for all elements and
// with an array of positions of the data's class; bytes = data bytes.
#include "bench_support.hpp"
#include "bitget/shift_and.hpp"
#include "frame/binary_simd.hpp"

#include <vector>

namespace {

using namespace bench_support;

template <class T>
void BM_bitget_scalarPosition(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const Record a = rowOf<T>(n, [](std::size_t i) { return i * 2654435761u; });
    const Record b = scalarOf<T>(static_cast<T>(sizeof(T) * 8 - 1));
    runGateway(state, intlogicBitGetFcn, {a.get(), b.get()}, n * sizeof(T));
}

template <class T>
void BM_bitget_positionArray(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const Record a = rowOf<T>(n, [](std::size_t i) { return i * 2654435761u; });
    const Record b = rowOf<T>(n, [](std::size_t i) { return 1 + i % (sizeof(T) * 8); });
    runGateway(state, intlogicBitGetFcn, {a.get(), b.get()}, n * sizeof(T));
}

// The shift-and loop alone, into an output that already exists (no
// allocation and no first touch of new pages in the timing).
template <class T>
void BM_bitget_shiftAndLoop(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<T> a(n, static_cast<T>(0x5A)), out(n);
    const T one = 1;
    const std::int32_t s = 3;
    runTimed(state, n * sizeof(T), [&] {
        bitfcns::binarySIMDLoop<T>(out.data(), a.data(), &one, 1, 1, 0, n, bitfcns::IntRightShiftAndSSE2Ftor{s},
                                   bitfcns::IntRightShiftAndFtor<T>{s});
        benchmark::DoNotOptimize(out.data());
    });
}

BENCHMARK(BM_bitget_shiftAndLoop<unsigned char>)->Apply(standardSizes);
BENCHMARK(BM_bitget_shiftAndLoop<unsigned long>)->Apply(standardSizes);
BENCHMARK(BM_bitget_scalarPosition<unsigned char>)->Apply(standardSizes);
BENCHMARK(BM_bitget_scalarPosition<unsigned long>)->Apply(standardSizes);
BENCHMARK(BM_bitget_positionArray<unsigned char>)->Apply(standardSizes);
BENCHMARK(BM_bitget_positionArray<unsigned long>)->Apply(standardSizes);

}  // namespace
