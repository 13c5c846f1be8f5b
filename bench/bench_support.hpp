// Benchmark support: inputs of a given class and size, and a gateway call
// timed in bytes per second of the data array.
#pragma once

#include "frame/classes.hpp"
#include "gateways.hpp"
#include "ka/standin.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace bench_support {

struct RecordDeleter {
    void operator()(kaArray_tag* a) const noexcept { kastandin::destroy(a); }
};
using Record = std::unique_ptr<kaArray_tag, RecordDeleter>;

// A 1-by-n array of T holding gen(i).
template <class T, class Gen>
Record rowOf(std::size_t n, Gen gen) {
    Record r(kastandin::newArray(bitfcns::classIdOf<T>(), {1, n}));
    T* d = static_cast<T*>(r->data);
    for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<T>(gen(i));
    return r;
}

template <class T>
Record scalarOf(T v) {
    return rowOf<T>(1, [v](std::size_t) { return v; });
}

// Times call(), reported as bytesPerCall bytes per call. What call writes
// counts as read after each call, so the compiler keeps every call whole.
template <class Call>
void runTimed(benchmark::State& state, std::size_t bytesPerCall, Call call) {
    for (auto _ : state) {
        call();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerCall));
}

// Times gw on the inputs; bytes processed = n elements of the data class.
inline void runGateway(benchmark::State& state, kaGatewayFcn* gw, std::vector<const kaArray_tag*> in,
                       std::size_t bytesPerCall) {
    kaOutputHandle out;
    runTimed(state, bytesPerCall, [&] {
        gw(1, &out, static_cast<int>(in.size()), in.data());
        benchmark::DoNotOptimize(out.get());
    });
}

// The sizes every function is measured at.
inline void standardSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(1000000)->Arg(16000000)->UseRealTime();
}

}  // namespace bench_support
