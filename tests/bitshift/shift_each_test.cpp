// The shift of 8- and 16-bit data by arrays of shifts in whole registers,
// in the SSE2 and AVX2 forms, against the reference: every value of the
// 8-bit shift classes, 16-bit and single shifts near, at and far beyond the
// width on both sides, runs from odd starts to odd ends, in place; and the
// body, whose element loop finishes what the registers leave.
#include "bitshift/shift_array.hpp"
#include "support/bitshift_model.hpp"
#include "frame/bodies.hpp"
#include "reference/arithmetic.hpp"
#include "support/targets.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using testing_support::forEachTarget;

// The shift values a pair is tested with.
template <class N>
std::vector<N> shiftValues(std::mt19937_64& rng) {
    std::vector<N> v;
    if constexpr (sizeof(N) == 1) {
        for (int s = 0; s < 256; ++s) v.push_back(static_cast<N>(s));
    } else {
        for (int s = -20; s <= 20; ++s)
            if (std::is_signed_v<N> || s >= 0) v.push_back(static_cast<N>(s));
        if constexpr (std::is_floating_point_v<N>) {
            for (N s : {-0.0f, 1e30f, -1e30f, 3e9f, -3e9f, 65536.0f, -65536.0f, 2147483520.0f, -2147483648.0f})
                v.push_back(s);
            while (v.size() < 200) v.push_back(static_cast<N>(static_cast<int>(rng() % 201) - 100));
        } else {
            using L = std::numeric_limits<N>;
            for (N s : {L::min(), static_cast<N>(L::min() + 1), L::max(), static_cast<N>(L::max() - 1),
                        static_cast<N>(255), static_cast<N>(256), static_cast<N>(-256)})
                v.push_back(s);
            while (v.size() < 200) v.push_back(static_cast<N>(rng()));
        }
    }
    return v;
}

// The vector run of the array-shift rule, as the tables of the target
// chosen give it.
template <class A, class N>
std::size_t vectorRun(A* out, const A* a, const N* s, std::size_t b, std::size_t e) {
    return bitfcns::bitshiftVVFtor<A, N>::vectorRun(out, b, e, a, s);
}

template <class A, class N>
struct Operands {
    std::vector<A> a;
    std::vector<N> s;
    A expect(std::size_t i) const { return reference::shiftOf<A>(a[i], static_cast<long double>(s[i])); }
};

// Every shift value beside several data values: element i pairs shift
// i mod ns with a data value that moves on each round of the shifts.
template <class A, class N>
Operands<A, N> operands(std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    const std::vector<N> shifts = shiftValues<N>(rng);
    const std::vector<A> data = bitshift_model::sampleData<A>(61, seed);
    const std::size_t n = 4 * shifts.size() + 37;
    Operands<A, N> op{std::vector<A>(n), std::vector<N>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        op.s[i] = shifts[i % shifts.size()];
        op.a[i] = data[(7 * i + i / shifts.size()) % data.size()];
    }
    return op;
}

template <class A, class N>
void pairRuns() {
    const auto op = operands<A, N>(sizeof(A) * 16 + sizeof(N) + std::is_signed_v<A> * 2 + std::is_signed_v<N>);
    const std::size_t n = op.a.size();
    const std::string pair = kastandin::className(bitfcns::classIdOf<A>()) + " by " +
                             kastandin::className(bitfcns::classIdOf<N>());
    constexpr A kSentinel = static_cast<A>(0x5B);
    forEachTarget([&](const char* form) {
        const auto run = vectorRun<A, N>;
        const std::size_t L = (std::string(form) == "AVX2" ? 32 : 16) / sizeof(A);
        for (std::size_t b : {0, 1, 5})
            for (std::size_t e : {n, n - 3, b + L - 1, b + L}) {
                std::vector<A> out(n, kSentinel);
                const std::size_t r = run(out.data(), op.a.data(), op.s.data(), b, e);
                ASSERT_TRUE(r >= b && r <= e && (r - b) % L == 0 && e - r < L)
                    << pair << " " << form << " [" << b << ", " << e << ") stopped at " << r;
                for (std::size_t i = 0; i < n; ++i) {
                    const A want = i >= b && i < r ? op.expect(i) : kSentinel;
                    ASSERT_EQ(out[i], want) << pair << " " << form << " [" << b << ", " << e << ") i=" << i << " "
                                            << +op.a[i] << " shifted by " << +op.s[i];
                }
            }
        // In place over the data.
        std::vector<A> a = op.a;
        const std::size_t r = run(a.data(), a.data(), op.s.data(), 0, n);
        for (std::size_t i = 0; i < r; ++i) ASSERT_EQ(a[i], op.expect(i)) << pair << " " << form << " in place i=" << i;
    });
}

TEST(ShiftEachLanes, EveryPairBothFormsAgainstTheReference) {
#define SHIFT_EACH_PAIR(A, N) pairRuns<A, N>();
    BITFCNS_FOR_SHIFT_EACH_PAIRS(SHIFT_EACH_PAIR)
#undef SHIFT_EACH_PAIR
}

// The body over a subrange: whole registers from its start, the element
// loop for the rest, nothing outside it written; with the vector run of
// each form.
template <class A, class N>
void bodyOver(const char* form) {
    const auto op = operands<A, N>(99);
    const std::size_t n = op.a.size();
    std::vector<A> out(n, A{7});
    const bitfcns::bitfcnsTwoInputVectorOp<A, N, bitfcns::bitshiftVVFtor<A, N>> body{
        op.a.data(), op.s.data(), out.data(), 1, 1, n, {{bitfcns::IntTraits<A>::width}}};
    body(bitfcns::IndexRange(3, n - 2, 1));
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(out[i], i >= 3 && i < n - 2 ? op.expect(i) : A{7}) << form << " i=" << i;
}

TEST(ShiftEachLanes, BodiesFinishWithTheElementLoop) {
    forEachTarget([](const char* form) {
        bodyOver<unsigned char, signed char>(form);
        bodyOver<short, float>(form);
    });
}

}  // namespace
