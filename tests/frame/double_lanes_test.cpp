// The vector forms of the double paths against their scalar forms: the
// conversions between checked doubles and 64-bit lanes, the per-lane shifts
// and value masks, and the element loops of bitcmp, bitget, bitset and
// bitshift, in their SSE2 and (on processors that have it) AVX2 forms, over
// every assumed type, pattern of scalar operands and tail, and the element
// bodies that join them.
#include "bitget/double_lanes.hpp"
#include "bitget/double_rule.hpp"
#include "bitset/double_lanes.hpp"
#include "bitset/paths.hpp"
#include "bitshift/double_lanes.hpp"
#include "bitshift/double_path.hpp"
#include "frame/cpu.hpp"
#include "frame/double_path.hpp"
#include "logical/bitcmp.hpp"
#include "logical/bitcmp_lanes.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr double kTwo31 = 2147483648.0, kTwo32 = 4294967296.0, kTwo52 = 4503599627370496.0,
                 kTwo53 = 9007199254740992.0, kTwo63 = 9223372036854775808.0, kTwo64 = 18446744073709551616.0;

std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

std::uint64_t lane(__m128i v, int j) {
    alignas(16) std::uint64_t u[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(u), v);
    return u[j];
}
double lane(__m128d v, int j) {
    alignas(16) double d[2];
    _mm_store_pd(d, v);
    return d[j];
}

template <class T>
std::string typeName() {
    return kastandin::className(bitfcns::IntTraits<T>::classId);
}

// The values of A that T accepts, as doubles: every edge that the lane
// conversions split at, then random whole values of T.
template <class T>
std::vector<double> valuesOf(std::mt19937_64& rng, std::size_t randomCount) {
    const bitfcns::IntegerRange r = bitfcns::integerRange(bitfcns::IntTraits<T>::classId);
    std::vector<double> v;
    for (double x : {0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 3.0, 127.0, -128.0, 255.0, 256.0, 32767.0, -32768.0, 65535.0,
                     kTwo31 - 1, kTwo31, kTwo31 + 1, -kTwo31, -kTwo31 - 1, -kTwo31 + 1, kTwo32 - 1, kTwo32, kTwo32 + 1,
                     -kTwo32, kTwo52 - 1, kTwo52, kTwo52 + 1, -kTwo52 - 1, kTwo52 / 2 - 1, kTwo52 / 2,
                     -kTwo52 / 2, kTwo53, kTwo53 + 2, -kTwo53 - 2, kTwo63 - 1024, kTwo63, -kTwo63, kTwo63 + 2048,
                     kTwo64 - 2048, r.lo, r.lo + 1, r.hi - 1}) {
        if (bitfcns::fitsRange(x, r)) v.push_back(x);
    }
    if (!r.hiExclusive) v.push_back(r.hi);
    while (v.size() < randomCount) {
        const std::uint64_t u = rng();
        double x;
        switch (u % 4) {
            case 0: x = static_cast<double>(static_cast<T>(u >> 2)); break;  // any value of T
            case 1: x = static_cast<double>(static_cast<T>(static_cast<std::int64_t>(u >> 2) % 1000)); break;
            case 2: x = std::ldexp(static_cast<double>(u >> 12), static_cast<int>(u % 13)); break;
            default: x = -std::ldexp(static_cast<double>(u >> 12), static_cast<int>(u % 11)); break;
        }
        if (bitfcns::fitsRange(x, r)) v.push_back(x);
    }
    return v;
}

// T's value of a checked double, extended to 64 bits as the lanes hold it.
template <class T>
std::uint64_t extended(double x) {
    const T v = bitfcns::wholeToInteger<T>(x);
    if constexpr (std::is_signed_v<T>) return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
    else return static_cast<std::uint64_t>(v);
}

TEST(DoubleLanes, CheckedValuesConvertToTheirIntegerInEveryLane) {
    std::mt19937_64 rng(7);
    forEachIntegerType([&]<class T>(bitfcns::TypeTag<T>) {
        const std::vector<double> v = valuesOf<T>(rng, 4000);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double other = v[(i * 7 + 3) % v.size()];
            const __m128i got = kit::sse2::Lanes::toInt64<T>(_mm_set_pd(other, v[i]));
            ASSERT_EQ(lane(got, 0), extended<T>(v[i])) << typeName<T>() << " " << v[i];
            ASSERT_EQ(lane(got, 1), extended<T>(other)) << typeName<T>() << " " << other;
        }
    });
}

// 64-bit patterns at which rounding to double changes: around 2^53 and
// 2^63, ties, the extremes, and random patterns.
std::vector<std::uint64_t> patterns(std::mt19937_64& rng) {
    std::vector<std::uint64_t> p = {0, 1, 2, 3, (1ull << 53) - 1, 1ull << 53, (1ull << 53) + 1, (1ull << 53) + 2,
                                    (1ull << 53) + 3, (1ull << 54) + 2, (1ull << 54) + 6, (1ull << 63) - 1,
                                    1ull << 63, (1ull << 63) + 1, (1ull << 63) + 1024, (1ull << 63) + 1025,
                                    ~0ull, ~0ull - 1023, ~0ull - 1024, ~0ull - 2047, ~0ull - 2048, 0xFFFFFFFFull,
                                    0x100000000ull, 0x80000000ull, 0xFFFFFFFF80000000ull, 0x7FFFFFFFFFFFFC00ull,
                                    0x7FFFFFFFFFFFFE00ull, 0x7FFFFFFFFFFFFDFFull, 0xFFFFFFFFFFFFF800ull,
                                    0xFFFFFFFFFFFFFC00ull, 0xFFF0000000000001ull};
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t u = rng();
        p.push_back(u);
        p.push_back(u >> (u % 64));
        p.push_back(~(u >> (u % 64)));
    }
    return p;
}

TEST(DoubleLanes, IntegerLanesRoundToDoubleAsTheConversionDoes) {
    std::mt19937_64 rng(11);
    const std::vector<std::uint64_t> p = patterns(rng);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const std::uint64_t u = p[i], w = p[(i * 5 + 1) % p.size()];
        const __m128i v = _mm_set_epi64x(static_cast<std::int64_t>(w), static_cast<std::int64_t>(u));
        const __m128d du = kit::sse2::Lanes::uint64ToDouble(v);
        const __m128d ds = kit::sse2::Lanes::int64ToDouble(v);
        ASSERT_EQ(bitsOf(lane(du, 0)), bitsOf(static_cast<double>(u))) << u;
        ASSERT_EQ(bitsOf(lane(du, 1)), bitsOf(static_cast<double>(w))) << w;
        ASSERT_EQ(bitsOf(lane(ds, 0)), bitsOf(static_cast<double>(static_cast<std::int64_t>(u)))) << u;
        ASSERT_EQ(bitsOf(lane(ds, 1)), bitsOf(static_cast<double>(static_cast<std::int64_t>(w)))) << w;
        forEachIntegerType([&]<class T>(bitfcns::TypeTag<T>) {
            // Any 64-bit pattern, read by its low bits as T.
            const __m128d d = kit::sse2::Lanes::lowBitsToDouble<T>(v);
            ASSERT_EQ(bitsOf(lane(d, 0)), bitsOf(static_cast<double>(static_cast<T>(u)))) << typeName<T>() << " " << u;
            ASSERT_EQ(bitsOf(lane(d, 1)), bitsOf(static_cast<double>(static_cast<T>(w)))) << typeName<T>() << " " << w;
        });
    }
}

TEST(DoubleLanes, PerLaneShiftsAndValueMasks) {
    std::mt19937_64 rng(13);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t u = rng(), w = rng();
        const int k0 = static_cast<int>(rng() % 64), k1 = static_cast<int>(rng() % 64);
        const __m128i v = _mm_set_epi64x(static_cast<std::int64_t>(w), static_cast<std::int64_t>(u));
        const __m128i k = kit::sse2::Lanes::shiftCounts(_mm_set_pd(k1, k0));
        ASSERT_EQ(lane(k, 0), static_cast<std::uint64_t>(k0));
        ASSERT_EQ(lane(k, 1), static_cast<std::uint64_t>(k1));
        ASSERT_EQ(lane(kit::sse2::Lanes::shiftLeftEach(v, k), 0), u << k0);
        ASSERT_EQ(lane(kit::sse2::Lanes::shiftLeftEach(v, k), 1), w << k1);
        ASSERT_EQ(lane(kit::sse2::Lanes::shiftRightEach(v, k), 0), u >> k0);
        ASSERT_EQ(lane(kit::sse2::Lanes::shiftRightEach(v, k), 1), w >> k1);
    }
    for (unsigned b0 = 0; b0 < 256; ++b0) {
        for (unsigned b1 : {0u, 1u, 2u, 0x80u, 0xFFu}) {
            const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(b0), static_cast<std::uint8_t>(b1)};
            const __m128i m = kit::sse2::Lanes::valueMasks(bytes);
            EXPECT_EQ(lane(m, 0), b0 ? ~0ull : 0ull) << b0;
            EXPECT_EQ(lane(m, 1), b1 ? ~0ull : 0ull) << b1;
            EXPECT_EQ(lane(kit::sse2::Lanes::valueMask(bytes[0]), 1), b0 ? ~0ull : 0ull) << b0;
        }
    }
}

// Operands of one body run: A values, B values, value bytes.
struct Operands {
    std::vector<double> a, b;
    std::vector<std::uint8_t> v;
};

// Element i of the operands through the scalar rule, with the strides of a
// pattern of array operands.
template <int Arity, class Ftor>
double scalarRule(const Operands& op, std::size_t i, std::size_t sa, std::size_t sb, std::size_t sv) {
    const Ftor ftor{};
    if constexpr (Arity == 1) return ftor(op.a[i * sa]);
    else if constexpr (Arity == 2) return ftor(op.a[i * sa], op.b[i * sb]);
    else return ftor(op.a[i * sa], op.b[i * sb], op.v[i * sv]);
}

// For every pattern of scalar and array operands that the arity has, sizes
// around the register widths, ranges that start at 0 and 1, and outputs
// that are a fresh buffer or A itself: run(span, begin, n) writes out[i] as
// the scalar rule gives it for every i of [begin, n) when it is a whole
// body, or of [begin, r) for the r a loop returns, r being within three of
// n, and nothing else.
template <int Arity, class Ftor, class Run>
void expectMatchesScalar(const Operands& op, const std::string& what, bool wholeBody, Run run) {
    const std::size_t total = op.a.size();
    for (int pattern = 0; pattern < 8; ++pattern) {
        const bool arrA = pattern & 1, arrB = pattern & 2, arrV = pattern & 4;
        if ((Arity == 1 && (!arrA || arrB)) || (Arity < 3 && arrV)) continue;
        const std::size_t sa = arrA, sb = arrB, sv = arrV;
        for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4}, std::size_t{5},
                              std::size_t{7}, std::size_t{8}, std::size_t{9}, std::size_t{65}, total}) {
            if (n > total) continue;
            for (std::size_t begin : {std::size_t{0}, std::size_t{1}}) {
                if (begin >= n) continue;
                for (bool inPlace : {false, true}) {
                    if (inPlace && sa == 0) continue;
                    std::vector<double> a(op.a.begin(), op.a.begin() + n);
                    std::vector<double> out(n, 12345.0);
                    double* dst = inPlace ? a.data() : out.data();
                    const bitfcns::DoublePathSpan span{a.data(), op.b.data(), op.v.data(), dst};
                    const std::size_t end = run(span, sa, sb, sv, begin, n);
                    ASSERT_LE(end, n) << what;
                    ASSERT_LT(n - end, wholeBody ? 1u : 4u) << what << ": stopped at " << end << " of " << n;
                    for (std::size_t i = 0; i < n; ++i) {
                        const double untouched = inPlace ? op.a[i] : 12345.0;
                        const double expected =
                            i < begin || i >= end ? untouched : scalarRule<Arity, Ftor>(op, i, sa, sb, sv);
                        ASSERT_EQ(bitsOf(dst[i]), bitsOf(expected))
                            << what << ": element " << i << " of " << n << " from " << begin << ", pattern "
                            << pattern << (inPlace ? " in place" : "") << ", a " << op.a[i * sa]
                            << (Arity >= 2 ? ", b " + std::to_string(op.b[i * sb]) : std::string()) << " got "
                            << dst[i] << " expected " << expected;
                    }
                }
            }
        }
    }
}

// The double path's SSE2 loops, its AVX2 loops where the processor has AVX2, and
// its element body, each against the scalar rule.
template <int Arity, template <class, class> class Lanes, class T, class Ftor>
void expectPathMatchesScalar(const Operands& op, const bitfcns::DoublePathRunTable& avx2, const std::string& what) {
    auto loops = [&](const bitfcns::DoublePathRunTable& table) {
        return [&table](const bitfcns::DoublePathSpan& span, std::size_t sa, std::size_t sb, std::size_t sv,
                        std::size_t begin, std::size_t n) {
            return table.run[bitfcns::arrayPattern(sa, sb, sv)](span, begin, n);
        };
    };
    using Sse2Rule = Lanes<kit::sse2::Lanes, T>;
    expectMatchesScalar<Arity, Ftor>(op, what + " (SSE2)", false,
                                     loops(bitfcns::sse2::kDoublePathRuns<kit::sse2::Lanes, Sse2Rule, Arity>));
    if (bitfcns::useAvx2()) expectMatchesScalar<Arity, Ftor>(op, what + " (AVX2)", false, loops(avx2));
    expectMatchesScalar<Arity, Ftor>(op, what + " (body)", true,
                                     [&](const bitfcns::DoublePathSpan& span, std::size_t sa, std::size_t sb,
                                         std::size_t sv, std::size_t begin, std::size_t n) {
                                         const bitfcns::DoublePathSIMDBody<Arity, Lanes, T, Ftor> body{
                                             span, sa, sb, sv, n, &avx2, {}};
                                         body(bitfcns::IndexRange(begin, n, 1));
                                         return n;
                                     });
}

// A values of T with B values from makeB and value bytes 0, 1 and 2.
template <class T, class MakeB>
Operands operandsOf(std::mt19937_64& rng, MakeB makeB) {
    Operands op;
    op.a = valuesOf<T>(rng, 600);
    for (std::size_t i = 0; i < op.a.size(); ++i) {
        op.b.push_back(makeB(i));
        op.v.push_back(static_cast<std::uint8_t>(rng() % 3));
    }
    return op;
}

TEST(DoublePathLoops, BitcmpMatchesTheScalarRule) {
    std::mt19937_64 rng(17);
    forEachIntegerType([&]<class T>(bitfcns::TypeTag<T>) {
        const Operands op = operandsOf<T>(rng, [](std::size_t) { return 0.0; });
        expectPathMatchesScalar<1, bitfcns::sse2::BitcmpLanes, T, bitfcns::BitcmpFtor<T>>(
            op, bitfcns::bitcmpDoubleAvx2Runs(bitfcns::IntTraits<T>::classId), "bitcmp " + typeName<T>());
    });
}

// Positions of T: 1 and T's width first (either may serve as the scalar
// position), then random ones.
template <class T>
auto positionsOf(std::mt19937_64& rng) {
    constexpr unsigned w = bitfcns::IntTraits<T>::width;
    return [&rng](std::size_t i) {
        return i == 0 ? 1.0 : i == 1 ? static_cast<double>(w) : static_cast<double>(1 + rng() % w);
    };
}

TEST(DoublePathLoops, BitgetMatchesTheScalarRule) {
    std::mt19937_64 rng(19);
    forEachIntegerType([&]<class T>(bitfcns::TypeTag<T>) {
        const Operands op = operandsOf<T>(rng, positionsOf<T>(rng));
        expectPathMatchesScalar<2, bitfcns::sse2::BitgetLanes, T, bitfcns::BitgetFtor<T>>(
            op, bitfcns::bitgetDoubleAvx2Runs(bitfcns::IntTraits<T>::classId), "bitget " + typeName<T>());
    });
}

// Every bit of the 64-bit patterns that both kits convert to: each edge
// and random value of int64 and uint64 at every position.
TEST(DoublePathLoops, BitgetReadsEveryBitOfSixtyFourBitValues) {
    std::mt19937_64 rng(31);
    forEachIntegerType([&]<class T>(bitfcns::TypeTag<T>) {
        if constexpr (sizeof(T) == 8) {
            const std::vector<double> values = valuesOf<T>(rng, 300);
            Operands op;
            for (double x : values) {
                for (int k = 1; k <= 64; ++k) {
                    op.a.push_back(x);
                    op.b.push_back(k);
                    op.v.push_back(1);
                }
            }
            expectPathMatchesScalar<2, bitfcns::sse2::BitgetLanes, T, bitfcns::BitgetFtor<T>>(
                op, bitfcns::bitgetDoubleAvx2Runs(bitfcns::IntTraits<T>::classId), "bitget every bit " + typeName<T>());
        }
    });
}

TEST(DoublePathLoops, BitsetMatchesTheScalarRule) {
    std::mt19937_64 rng(23);
    forEachIntegerType([&]<class T>(bitfcns::TypeTag<T>) {
        const Operands op = operandsOf<T>(rng, positionsOf<T>(rng));
        expectPathMatchesScalar<3, bitfcns::sse2::BitsetLanes, T, bitfcns::BitsetFtor<T>>(
            op, bitfcns::bitsetDoubleAvx2Runs(bitfcns::IntTraits<T>::classId), "bitset " + typeName<T>());
        // The sign bit of T as the scalar position.
        Operands top = op;
        std::swap(top.b[0], top.b[1]);
        expectPathMatchesScalar<3, bitfcns::sse2::BitsetLanes, T, bitfcns::BitsetFtor<T>>(
            top, bitfcns::bitsetDoubleAvx2Runs(bitfcns::IntTraits<T>::classId), "bitset top bit " + typeName<T>());
    });
}

TEST(DoublePathLoops, BitshiftMatchesTheScalarRule) {
    std::mt19937_64 rng(29);
    forEachIntegerType([&]<class T>(bitfcns::TypeTag<T>) {
        constexpr double w = bitfcns::IntTraits<T>::width;
        const double special[] = {0.0, -0.0, 1.0, -1.0, w - 1, -(w - 1), w, -w, w + 1, -w - 1, 1e300, -1e300,
                                  kTwo53, -kTwo63};
        // Every special shift as the scalar one (the first B) in some run.
        for (double first : special) {
            const Operands op = operandsOf<T>(rng, [&](std::size_t i) {
                if (i == 0) return first;
                if (i % 5 == 0) return special[rng() % std::size(special)];
                return static_cast<double>(static_cast<int>(rng() % (2 * static_cast<int>(w) + 7)) -
                                           static_cast<int>(w) - 3);
            });
            expectPathMatchesScalar<2, bitfcns::sse2::BitshiftLanes, T, bitfcns::BitshiftFtor<T>>(
                op, bitfcns::bitshiftDoubleAvx2Runs(bitfcns::IntTraits<T>::classId),
                "bitshift " + typeName<T>() + " first shift " + std::to_string(first));
        }
    });
}

}  // namespace
