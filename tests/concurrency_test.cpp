// Concurrent calls: 16 threads call every gateway on their own inputs, on
// both sides of each parallel threshold, and every result equals the result
// of the same call made alone.
#include "bitget/kernels.hpp"
#include "logical/bitcmp.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

using namespace testing_support;

namespace {

using Inputs = std::vector<Record>;

template <class... R>
Inputs in(R... r) {
    Inputs v;
    (v.push_back(std::move(r)), ...);
    return v;
}

// n values of T spread over [lo, hi], the same for the same seed.
template <class T, class V = T>
Record randomRow(std::size_t n, std::uint64_t seed, V lo, V hi) {
    std::vector<T> v(n);
    // In unsigned arithmetic: the bounds as two's-complement patterns.
    const auto ulo = static_cast<unsigned long long>(static_cast<long long>(lo));
    const auto span = static_cast<unsigned long long>(static_cast<long long>(hi)) - ulo + 1;
    std::uint64_t x = seed;
    for (auto& e : v) {
        // splitmix64
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        const std::uint64_t k = span == 0 ? z : z % span;  // span 0: the whole 64-bit range
        if constexpr (std::is_floating_point_v<T>) e = static_cast<T>(static_cast<long long>(ulo + k));
        else e = static_cast<T>(ulo + k);
    }
    return row<T>(v);
}

template <class T>
Record fullRange(std::size_t n, std::uint64_t seed) {
    using W = std::conditional_t<std::is_signed_v<T>, long long, unsigned long long>;
    return randomRow<T, W>(n, seed, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}

struct Case {
    std::string name;
    kaGatewayFcn* gateway;
    std::size_t n;  // elements of the output, for the number of repetitions
    std::function<Inputs(std::uint64_t seed)> inputs;
    std::optional<bool> parallel;  // a launch the library reports, when it has one here
};

// Each case at the last serial count and the first parallel one.
void bothSides(std::vector<Case>& cases, const std::string& name, kaGatewayFcn* gw, std::size_t threshold,
               std::function<Inputs(std::size_t n, std::uint64_t seed)> f, bool reported = true) {
    for (std::size_t n : {threshold - 1, threshold}) {
        std::optional<bool> parallel;
        if (reported) parallel = n >= threshold;
        cases.push_back({name + " n=" + std::to_string(n), gw, n, [f, n](std::uint64_t s) { return f(n, s); }, parallel});
    }
}

std::vector<Case> cases() {
    std::vector<Case> c;
    // bitand, bitor and bitxor hand the element work to the host, which
    // runs it in parallel from 65536 elements.
    const std::pair<const char*, kaGatewayFcn*> logical[] = {
        {"bitand", intlogicBitAndFcn}, {"bitor", intlogicBitOrFcn}, {"bitxor", intlogicBitXorFcn}};
    for (const auto& [name, gw] : logical) {
        const std::string op = name;
        bothSides(c, op + " int32", gw, 65536,
                  [](std::size_t n, std::uint64_t s) { return in(fullRange<int>(n, s), fullRange<int>(n, s + 1)); },
                  false);
        bothSides(c, op + " double int16", gw, 65536, [](std::size_t n, std::uint64_t s) {
            return in(randomRow<double>(n, s, -32768.0, 32767.0), randomRow<double>(n, s + 1, -32768.0, 32767.0),
                      text(u"int16"));
        }, false);
    }
    const std::size_t cmp = bitfcns::kBitcmpDoubleThreshold;
    bothSides(c, "bitcmp double", intlogicBitCmpFcn, cmp,
              [](std::size_t n, std::uint64_t s) { return in(randomRow<double>(n, s, 0.0, 9007199254740991.0)); });
    bothSides(c, "bitcmp double int8", intlogicBitCmpFcn, cmp,
              [](std::size_t n, std::uint64_t s) { return in(randomRow<double>(n, s, -128.0, 127.0), text(u"int8")); });
    c.push_back({"bitcmp uint16", intlogicBitCmpFcn, 20000,
                 [](std::uint64_t s) { return in(fullRange<unsigned short>(20000, s)); }, false});

    const auto get = intlogicBitGetFcn;
    bothSides(c, "bitget int16 positions", get, bitfcns::kBitgetVVThreshold, [](std::size_t n, std::uint64_t s) {
        return in(fullRange<short>(n, s), randomRow<unsigned char>(n, s + 1, 1, 16));
    });
    bothSides(c, "bitget double", get, bitfcns::kBitgetDoubleThreshold, [](std::size_t n, std::uint64_t s) {
        return in(randomRow<double>(n, s, 0.0, 9007199254740991.0), randomRow<double>(n, s + 1, 1.0, 53.0));
    });
    bothSides(c, "bitget int8 scalar position", get, bitfcns::kBitgetShiftAndThreshold<signed char>,
              [](std::size_t n, std::uint64_t s) { return in(fullRange<signed char>(n, s), scalar<double>(8)); });
    bothSides(c, "bitget uint16 scalar position", get, bitfcns::kBitgetShiftAndThreshold<unsigned short>,
              [](std::size_t n, std::uint64_t s) { return in(fullRange<unsigned short>(n, s), scalar<short>(3)); });
    bothSides(c, "bitget int32 scalar position", get, bitfcns::kBitgetShiftAndThreshold<int>,
              [](std::size_t n, std::uint64_t s) { return in(fullRange<int>(n, s), scalar<float>(32)); });
    bothSides(c, "bitget uint64 scalar position", get, bitfcns::kBitgetShiftAndThreshold<unsigned long>,
              [](std::size_t n, std::uint64_t s) { return in(fullRange<unsigned long>(n, s), scalar<unsigned char>(64)); });
    return c;
}

// A call's result: its error, or its output's class, size, and a 64-bit
// digest of its bytes (16 threads keep one per case).
struct Result {
    std::string error;
    kaClassID cls = kaUNKNOWN_CLASS;
    std::vector<std::uint64_t> dims;
    std::uint64_t digest = 0;
    bool operator==(const Result&) const = default;
};

// FNV-1a over 8-byte words, then the remaining bytes.
std::uint64_t digest(const unsigned char* p, std::size_t n) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

Result run(const Case& c, const Inputs& inputs) {
    std::vector<const kaArray_tag*> ptrs;
    for (const auto& i : inputs) ptrs.push_back(i.get());
    Outcome o = call(c.gateway, ptrs);
    Result r;
    r.error = o.error;
    if (o.out) {
        r.cls = kastandin::classOf(o.out.get());
        r.dims = kastandin::dimsOf(o.out.get());
        r.digest = digest(static_cast<const unsigned char*>(o.out->data),
                         kastandin::numel(o.out.get()) * kastandin::elementSize(r.cls));
    }
    return r;
}

constexpr int kThreads = 16;
// Elements each thread pushes through one case over all its repetitions;
// small cases repeat more, so every thread makes a few hundred calls.
constexpr std::size_t kElementsPerCase = 400000;

TEST(Concurrency, SixteenThreadsGetWhatEachCallGetsAlone) {
    const std::vector<Case> all = cases();
    // Every thread's own inputs and the result of each call made alone.
    std::vector<std::vector<Inputs>> inputs(kThreads);
    std::vector<std::vector<Result>> alone(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        for (std::size_t k = 0; k < all.size(); ++k) {
            inputs[t].push_back(all[k].inputs(1000003ull * static_cast<unsigned>(t) + 7919ull * k));
            const long launches = kastandin::parallelLaunches();
            alone[t].push_back(run(all[k], inputs[t][k]));
            ASSERT_TRUE(alone[t][k].error.empty()) << all[k].name << ": " << alone[t][k].error;
            if (all[k].parallel) {
                ASSERT_EQ(kastandin::parallelLaunches() - launches > 0, *all[k].parallel) << all[k].name;
            }
        }
    }
    const LeakCheck leaks;
    std::atomic<long> calls{0};
    std::atomic<long> mismatches{0};
    std::mutex firstMutex;
    std::string first;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t k = 0; k < all.size(); ++k) {
                // Interleave the cases differently on every thread.
                const std::size_t j = (k + static_cast<std::size_t>(t)) % all.size();
                const std::size_t reps = std::max<std::size_t>(2, kElementsPerCase / std::max<std::size_t>(1, all[j].n));
                for (std::size_t r = 0; r < reps; ++r) {
                    calls.fetch_add(1);
                    if (run(all[j], inputs[t][j]) == alone[t][j]) continue;
                    mismatches.fetch_add(1);
                    const std::lock_guard<std::mutex> lock(firstMutex);
                    if (first.empty()) first = "thread " + std::to_string(t) + ": " + all[j].name;
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0) << "first: " << first;
    EXPECT_TRUE(leaks.clean());
    EXPECT_GE(calls.load() / kThreads, 100) << "calls per thread";
    std::printf("%ld calls on %d threads over %zu cases\n", calls.load(), kThreads, all.size());
}

}  // namespace
