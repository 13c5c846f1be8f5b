// Concurrent calls: 16 threads call every gateway on their own inputs, on
// both sides of each parallel threshold, and every result equals the result
// of the same call made alone.
#include "bitget/kernels.hpp"
#include "bitset/byclass/traits.hpp"
#include "bitset/paths.hpp"
#include "bitset/scalar_value.hpp"
#include "bitshift/shift_ops.hpp"
#include "logical/bitcmp.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

using namespace testing_support;

namespace {

using Inputs = std::vector<Record>;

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

void bitshiftCases(std::vector<Case>& c) {
    const auto shift = intlogicBitShiftFcn;
    bothSides(c, "bitshift int16 shift array", shift, bitfcns::kBitshiftArrayParallelFrom, [](std::size_t n, std::uint64_t s) {
        return records(fullRange<short>(n, s), randomRow<signed char>(n, s + 1, -20, 20));
    });
    bothSides(c, "bitshift double", shift, bitfcns::kBitshiftDoubleParallelFrom, [](std::size_t n, std::uint64_t s) {
        return records(randomRow<double>(n, s, 0.0, 9007199254740991.0), randomRow<double>(n, s + 1, -70.0, 70.0));
    });
    bothSides(c, "bitshift double int32 shifts int8", shift, bitfcns::kBitshiftDoubleParallelFrom,
              [](std::size_t n, std::uint64_t s) {
                  return records(randomRow<double>(n, s, -2147483648.0, 2147483647.0), randomRow<signed char>(n, s + 1, -40, 40),
                            text(u"int32"));
              });
    // One shift count for all elements: the SIMD kernels, by lane width.
    bothSides(c, "bitshift int8 left", shift, bitfcns::kBitshiftScalarParallelFrom<signed char>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<signed char>(n, s), scalar<double>(3)); });
    bothSides(c, "bitshift uint8 right", shift, bitfcns::kBitshiftScalarParallelFrom<unsigned char>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<unsigned char>(n, s), scalar<float>(-3)); });
    bothSides(c, "bitshift uint16 left", shift, bitfcns::kBitshiftScalarParallelFrom<unsigned short>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<unsigned short>(n, s), scalar<short>(5)); });
    bothSides(c, "bitshift int16 right", shift, bitfcns::kBitshiftScalarParallelFrom<short>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<short>(n, s), scalar<long>(-5)); });
    bothSides(c, "bitshift int32 left", shift, bitfcns::kBitshiftScalarParallelFrom<int>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<int>(n, s), scalar<unsigned char>(7)); });
    bothSides(c, "bitshift uint32 right", shift, bitfcns::kBitshiftScalarParallelFrom<unsigned>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<unsigned>(n, s), scalar<int>(-7)); });
    bothSides(c, "bitshift uint64 left", shift, bitfcns::kBitshiftScalarParallelFrom<unsigned long>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<unsigned long>(n, s), scalar<long>(13)); });
    bothSides(c, "bitshift uint64 right", shift, bitfcns::kBitshiftScalarParallelFrom<unsigned long>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<unsigned long>(n, s), scalar<double>(-13)); });
    // int64 right shifts by one count always run on the calling thread.
    c.push_back({"bitshift int64 right", shift, 20000,
                 [](std::uint64_t s) { return records(fullRange<long>(20000, s), scalar<signed char>(-13)); }, false});
}

void bitsetCases(std::vector<Case>& c) {
    const auto set = intlogicBitSetFcn;
    bothSides(c, "bitset double", set, bitfcns::kBitsetDoubleParallelFrom, [](std::size_t n, std::uint64_t s) {
        return records(randomRow<double>(n, s, 0.0, 9007199254740991.0), randomRow<double>(n, s + 1, 1.0, 64.0),
                  randomRow<double>(n, s + 2, 0.0, 1.0));
    });
    bothSides(c, "bitset double int16 positions int8", set, bitfcns::kBitsetDoubleParallelFrom,
              [](std::size_t n, std::uint64_t s) {
                  return records(randomRow<double>(n, s, -128.0, 127.0), randomRow<short>(n, s + 1, 1, 8), text(u"int8"));
              });
    // Arrays of positions and values; arrays of positions with one value.
    bothSides(c, "bitset uint32 positions values", set, bitfcns::kBitsetThreeInputParallelFrom,
              [](std::size_t n, std::uint64_t s) {
                  return records(fullRange<unsigned>(n, s), randomRow<unsigned char>(n, s + 1, 1, 32),
                            randomRow<double>(n, s + 2, 0.0, 1.0));
              });
    bothSides(c, "bitset int64 positions false", set, bitfcns::kBitsetScalarValueParallelFrom,
              [](std::size_t n, std::uint64_t s) {
                  return records(fullRange<long>(n, s), randomRow<float>(n, s + 1, 1, 64), scalar<double>(0));
              });
    // One position with an array of values: the element kernel from 3,000
    // elements, the 128-bit kernel (values of the data's own class) by lane
    // width.
    bothSides(c, "bitset int16 position double values", set, 3000, [](std::size_t n, std::uint64_t s) {
        return records(fullRange<short>(n, s), scalar<double>(16), randomRow<double>(n, s + 1, -1.0, 1.0));
    });
    bothSides(c, "bitset uint8 position own values", set, 3500000, [](std::size_t n, std::uint64_t s) {
        return records(fullRange<unsigned char>(n, s), scalar<short>(8), randomRow<unsigned char>(n, s + 1, 0, 2));
    });
    bothSides(c, "bitset int16 position own values", set, 1500000, [](std::size_t n, std::uint64_t s) {
        return records(fullRange<short>(n, s), scalar<int>(3), randomRow<short>(n, s + 1, -1, 1));
    });
    bothSides(c, "bitset uint32 position own values", set, 800000, [](std::size_t n, std::uint64_t s) {
        return records(fullRange<unsigned>(n, s), scalar<unsigned char>(32), randomRow<unsigned>(n, s + 1, 0, 1));
    });
    // One position and one (or no) value: the mask kernels by width.
    bothSides(c, "bitset int8 set", set, bitfcns::kBitsetMaskParallelFrom<signed char>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<signed char>(n, s), scalar<double>(8)); });
    bothSides(c, "bitset uint16 clear", set, bitfcns::kBitsetMaskParallelFrom<unsigned short>,
              [](std::size_t n, std::uint64_t s) {
                  return records(fullRange<unsigned short>(n, s), scalar<float>(16), scalar<unsigned char>(0));
              });
    bothSides(c, "bitset int32 set", set, bitfcns::kBitsetMaskParallelFrom<int>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<int>(n, s), scalar<long>(32), scalar<double>(2)); });
    bothSides(c, "bitset uint64 clear", set, bitfcns::kBitsetMaskParallelFrom<unsigned long>,
              [](std::size_t n, std::uint64_t s) {
                  return records(fullRange<unsigned long>(n, s), scalar<unsigned long>(64), scalar<double>(0), text(u"uint64"));
              });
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
                  [](std::size_t n, std::uint64_t s) { return records(fullRange<int>(n, s), fullRange<int>(n, s + 1)); },
                  false);
        bothSides(c, op + " double int16", gw, 65536, [](std::size_t n, std::uint64_t s) {
            return records(randomRow<double>(n, s, -32768.0, 32767.0), randomRow<double>(n, s + 1, -32768.0, 32767.0),
                      text(u"int16"));
        }, false);
    }
    const std::size_t cmp = bitfcns::kBitcmpDoubleParallelFrom;
    bothSides(c, "bitcmp double", intlogicBitCmpFcn, cmp,
              [](std::size_t n, std::uint64_t s) { return records(randomRow<double>(n, s, 0.0, 9007199254740991.0)); });
    bothSides(c, "bitcmp double int8", intlogicBitCmpFcn, cmp,
              [](std::size_t n, std::uint64_t s) { return records(randomRow<double>(n, s, -128.0, 127.0), text(u"int8")); });
    c.push_back({"bitcmp uint16", intlogicBitCmpFcn, 20000,
                 [](std::uint64_t s) { return records(fullRange<unsigned short>(20000, s)); }, false});

    const auto get = intlogicBitGetFcn;
    bothSides(c, "bitget int16 positions", get, bitfcns::kBitgetPositionsParallelFrom, [](std::size_t n, std::uint64_t s) {
        return records(fullRange<short>(n, s), randomRow<unsigned char>(n, s + 1, 1, 16));
    });
    bothSides(c, "bitget double", get, bitfcns::kBitgetDoubleParallelFrom, [](std::size_t n, std::uint64_t s) {
        return records(randomRow<double>(n, s, 0.0, 9007199254740991.0), randomRow<double>(n, s + 1, 1.0, 53.0));
    });
    bothSides(c, "bitget int8 scalar position", get, bitfcns::kBitgetShiftAndParallelFrom<signed char>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<signed char>(n, s), scalar<double>(8)); });
    bothSides(c, "bitget uint16 scalar position", get, bitfcns::kBitgetShiftAndParallelFrom<unsigned short>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<unsigned short>(n, s), scalar<short>(3)); });
    bothSides(c, "bitget int32 scalar position", get, bitfcns::kBitgetShiftAndParallelFrom<int>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<int>(n, s), scalar<float>(32)); });
    bothSides(c, "bitget uint64 scalar position", get, bitfcns::kBitgetShiftAndParallelFrom<unsigned long>,
              [](std::size_t n, std::uint64_t s) { return records(fullRange<unsigned long>(n, s), scalar<unsigned char>(64)); });
    bitshiftCases(c);
    bitsetCases(c);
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
    Outcome o = call(c.gateway, args(inputs));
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

// Every thread makes its own inputs of a case when it comes to that case and
// drops them after, so the largest cases are not all held at once. Threads
// take their values from one of four seeds, so that neighbouring threads
// never hold the same values and only four calls of a case are made alone.
constexpr int kSeeds = 4;
std::uint64_t seedOf(int thread, std::size_t k) {
    return 1000003ull * static_cast<unsigned>(thread % kSeeds) + 7919ull * k;
}

TEST(Concurrency, SixteenThreadsGetWhatEachCallGetsAlone) {
    const std::vector<Case> all = cases();
    // The result of each call of each case made alone, by seed.
    std::vector<std::vector<Result>> alone(kSeeds);
    for (int t = 0; t < kSeeds; ++t) {
        for (std::size_t k = 0; k < all.size(); ++k) {
            const Inputs inputs = all[k].inputs(seedOf(t, k));
            const long launches = kastandin::parallelLaunches();
            alone[t].push_back(run(all[k], inputs));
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
                const Inputs inputs = all[j].inputs(seedOf(t, j));
                const std::size_t reps = std::max<std::size_t>(2, kElementsPerCase / std::max<std::size_t>(1, all[j].n));
                for (std::size_t r = 0; r < reps; ++r) {
                    calls.fetch_add(1);
                    if (run(all[j], inputs) == alone[t % kSeeds][j]) continue;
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
