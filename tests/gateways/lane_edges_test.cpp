// Values at the edges of the vector code, reached through the gateways under
// every target: the bounds of the assumed types at every position of short
// arrays and around the end of a block; arrays of 8- and 16-bit shift counts
// beyond the width, in every lane; int64 data of either sign in neighbouring
// lanes, shifted right by one count; and double data whose conversion to
// 64-bit integers needs the floor of its upper half corrected, at every
// position. Every output is compared with the reference.
#include "reference/outputs.hpp"
#include "support/records.hpp"
#include "support/reference_call.hpp"
#include "support/targets.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;
using reference::Function;
using testing_support::forEachTarget;

namespace {

constexpr double kTwo32 = 4294967296.0, kTwo63 = 9223372036854775808.0, kTwo64 = 18446744073709551616.0;

std::u16string utf16(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

// Where one value is placed among zeros: every position of every length up
// to three 32-byte vectors and a tail, and both sides of the first block
// boundary of a longer array.
std::vector<std::pair<std::size_t, std::size_t>> placements() {
    std::vector<std::pair<std::size_t, std::size_t>> v;
    for (std::size_t n = 1; n <= 13; ++n)
        for (std::size_t p = 0; p < n; ++p) v.push_back({n, p});
    for (std::size_t p : {0, 1, 2, 3, 4, 5, 6, 7, 248, 251, 252, 253, 254, 255, 256, 257, 258, 259, 263, 299})
        v.push_back({300, p});
    return v;
}

Record withValueAt(std::size_t n, std::size_t p, double x) {
    std::vector<double> v(n, 0.0);
    v[p] = x;
    return row<double>(v);
}

// ---- the range of the assumed type ------------------------------------------

struct Bound {
    const char* type;
    double value;
    bool accepted;
};

const Bound kBounds[] = {
    {"uint64", kTwo64, false},
    {"uint64", std::nextafter(kTwo64, 0.0), true},
    {"uint64", -1.0, false},
    {"uint64", 0.5, false},
    {"uint64", std::numeric_limits<double>::quiet_NaN(), false},
    {"int64", kTwo63, false},
    {"int64", std::nextafter(kTwo63, 0.0), true},
    {"int64", -kTwo63, true},
    {"int64", std::nextafter(-kTwo63, -kTwo64), false},
    {"int64", -std::numeric_limits<double>::infinity(), false},
    {"uint32", kTwo32 - 1, true},
    {"uint32", kTwo32, false},
    {"int8", -128.0, true},
    {"int8", 127.0, true},
    {"int8", 128.0, false},
    {"int8", -129.0, false},
};

struct RangeGateway {
    const char* name;
    kaGatewayFcn* fcn;
    Function f;
    const char* outOfRange;
    // The call's inputs with x as the double operand that is checked.
    std::function<std::vector<Record>(Record x, const char* type)> inputs;
};

std::vector<RangeGateway> rangeGateways() {
    const auto zerosLike = [](const Record& x) { return make<double>({1, kastandin::numel(x.get())}); };
    return {
        {"bitcmp", intlogicBitCmpFcn, Function::BitCmp, "ORVANE:bitcmp:outOfRange",
         [](Record x, const char* t) { return records(std::move(x), text(utf16(t))); }},
        {"bitand, checked first", intlogicBitAndFcn, Function::BitAnd, "ORVANE:Bitand:outOfRange",
         [=](Record x, const char* t) {
             Record z = zerosLike(x);
             return records(std::move(x), std::move(z), text(utf16(t)));
         }},
        {"bitor, checked second", intlogicBitOrFcn, Function::BitOr, "ORVANE:Bitor:outOfRange",
         [=](Record x, const char* t) {
             Record z = zerosLike(x);
             return records(std::move(z), std::move(x), text(utf16(t)));
         }},
        {"bitxor beside a scalar", intlogicBitXorFcn, Function::BitXor, "ORVANE:bitxor:outOfRange",
         [](Record x, const char* t) { return records(std::move(x), scalar<double>(0), text(utf16(t))); }},
        {"bitget", intlogicBitGetFcn, Function::BitGet, "ORVANE:bitget:outOfRange",
         [](Record x, const char* t) { return records(std::move(x), scalar<double>(1), text(utf16(t))); }},
        {"bitset", intlogicBitSetFcn, Function::BitSet, "ORVANE:bitset:outOfRange",
         [](Record x, const char* t) { return records(std::move(x), scalar<double>(1), text(utf16(t))); }},
        {"bitshift", intlogicBitShiftFcn, Function::BitShift, "ORVANE:bitshift:outOfRange",
         [](Record x, const char* t) { return records(std::move(x), scalar<double>(1), text(utf16(t))); }},
    };
}

// Each bound of an assumed type at every placement, in the double data of
// each gateway: accepted values give the reference's output, refused ones the
// gateway's range error.
TEST(LaneEdges, RangeBoundsAtEveryPositionThroughEveryGateway) {
    const auto where = placements();
    forEachTarget([&](const char*) {
        for (const RangeGateway& g : rangeGateways())
            for (const Bound& b : kBounds)
                for (const auto& [n, p] : where) {
                    const std::vector<Record> in = g.inputs(withValueAt(n, p, b.value), b.type);
                    const std::string what = std::string(g.name) + ", " + b.type + " " + std::to_string(b.value) +
                                             " at " + std::to_string(p) + " of " + std::to_string(n);
                    if (b.accepted) {
                        ASSERT_EQ(runAndCheck(g.f, g.fcn, in), "") << what;
                    } else {
                        ASSERT_EQ(call(g.fcn, args(in)).error, g.outOfRange) << what;
                    }
                }
    });
}

// ---- arrays of shift counts --------------------------------------------------

// The shift counts of class N that are tested: around 0, the width of 8- and
// 16-bit data and beyond, up to the class's limits (every value for 8-bit
// counts).
template <class N>
std::vector<N> edgeCounts() {
    std::vector<N> v;
    if constexpr (sizeof(N) == 1) {
        for (int c = std::numeric_limits<N>::min(); c <= std::numeric_limits<N>::max(); ++c) v.push_back(static_cast<N>(c));
    } else if constexpr (std::is_floating_point_v<N>) {
        v = {-1e9f, -65536.0f, -17.0f, -16.0f, -15.0f, -9.0f, -8.0f, -1.0f, 0.0f, 1.0f, 7.0f, 8.0f, 9.0f, 15.0f,
             16.0f, 17.0f, 32768.0f, 1e9f};
    } else {
        for (long c : {0L, 1L, 7L, 8L, 9L, 15L, 16L, 17L, 31L, 32L, 255L, 256L, 32767L, 32768L, 32769L, 40000L, 65534L,
                       65535L, -1L, -8L, -9L, -15L, -16L, -17L, -32767L, -32768L})
            if (c >= static_cast<long>(std::numeric_limits<N>::min()) &&
                c <= static_cast<long>(std::numeric_limits<N>::max()))
                v.push_back(static_cast<N>(c));
    }
    return v;
}

// Data of class A shifted by an array of counts of class N: the counts in
// every rotation over the lanes of a 32-byte register, on random data, in a
// new output.
template <class A, class N>
void shiftCountsInEveryLane(std::mt19937_64& rng) {
    const std::vector<N> counts = edgeCounts<N>();
    const std::size_t n = counts.size() + 3;
    for (std::size_t rotation = 0; rotation < 32 / sizeof(A); ++rotation) {
        std::vector<A> a(n);
        std::vector<N> s(n);
        for (std::size_t i = 0; i < n; ++i) {
            a[i] = static_cast<A>(rng());
            s[i] = counts[(i + rotation) % counts.size()];
        }
        ASSERT_EQ(runAndCheck(Function::BitShift, intlogicBitShiftFcn, records(row<A>(a), row<N>(s))), "")
            << kastandin::className(bitfcns::classIdOf<A>()) << " data, "
            << kastandin::className(bitfcns::classIdOf<N>()) << " counts, rotation " << rotation;
    }
}

TEST(LaneEdges, ArraysOfShiftCountsBeyondTheWidthInEveryLane) {
    forEachTarget([](const char*) {
        std::mt19937_64 rng(8);
        shiftCountsInEveryLane<unsigned char, unsigned char>(rng);
        shiftCountsInEveryLane<signed char, unsigned char>(rng);
        shiftCountsInEveryLane<unsigned char, signed char>(rng);
        shiftCountsInEveryLane<signed char, signed char>(rng);
        shiftCountsInEveryLane<unsigned short, unsigned short>(rng);
        shiftCountsInEveryLane<short, unsigned short>(rng);
        shiftCountsInEveryLane<unsigned short, short>(rng);
        shiftCountsInEveryLane<short, short>(rng);
        shiftCountsInEveryLane<short, float>(rng);
        shiftCountsInEveryLane<unsigned short, float>(rng);
    });
}

// ---- one count for every element of signed data ------------------------------------

// Signed data whose lanes change sign in every pattern of neighbours (the
// sign of each element one bit of a running counter), shifted right by one
// count: each element takes copies of its own sign bit.
template <class T>
void mixedSignsShiftedRight() {
    std::mt19937_64 rng(sizeof(T));
    constexpr int w = sizeof(T) * 8;
    for (int count : {1, 5, w / 2 - 1, w / 2, w / 2 + 1, w - 2, w - 1})
        for (std::size_t n : {2, 3, 4, 5, 8, 9, 16, 37}) {
            std::vector<T> a(n);
            for (std::size_t i = 0; i < n; ++i) {
                const T magnitude = static_cast<T>(rng() >> 2);
                const bool negative = ((i * 5 + static_cast<std::size_t>(count)) >> (i % 3)) & 1;
                a[i] = negative ? static_cast<T>(-magnitude - 1) : magnitude;
            }
            ASSERT_EQ(runAndCheck(Function::BitShift, intlogicBitShiftFcn, records(row<T>(a), scalar<double>(-count))),
                      "")
                << kastandin::className(bitfcns::classIdOf<T>()) << " >> " << count << ", n " << n;
        }
}

TEST(LaneEdges, SignedDataOfMixedSignsShiftedRightByOneCount) {
    forEachTarget([](const char*) {
        mixedSignsShiftedRight<long>();
        mixedSignsShiftedRight<int>();
        mixedSignsShiftedRight<short>();
        mixedSignsShiftedRight<signed char>();
    });
}

// ---- double data converted to 64-bit integers --------------------------------------

// Whole values whose upper 32 bits, found as their quotient by 2^32 rounded
// to a whole number, come out one too high before the correction (a
// fraction of one half or more, or a negative value), placed at every
// position; bitand, bitor and bitxor convert them to the assumed type and
// their result back to double.
TEST(LaneEdges, ConversionToSixtyFourBitsAtEveryPosition) {
    struct Value {
        const char* type;
        double x;
        double other;  // the second operand, every element
    };
    const Value values[] = {
        {"uint64", kTwo32 - 1, kTwo64 - 2048},
        {"uint64", 2 * kTwo32 - 1, 9007199254740991.0},
        {"uint64", 1.5 * kTwo32, 9007199254740991.0},
        {"uint64", 9007199254740991.0, kTwo32 - 1},
        {"uint64", kTwo64 - 2048, kTwo64 - 2048},
        {"int64", -1.0, -1.0},
        {"int64", -kTwo32 + 1, -1.0},
        {"int64", -1.5 * kTwo32, -1.0},
        {"int64", -kTwo63, kTwo63 - 1024},
        {"int64", kTwo63 - 1024, -1.0},
    };
    const std::pair<kaGatewayFcn*, Function> ops[] = {
        {intlogicBitAndFcn, Function::BitAnd}, {intlogicBitOrFcn, Function::BitOr}, {intlogicBitXorFcn, Function::BitXor}};
    const auto where = placements();
    forEachTarget([&](const char*) {
        for (const Value& v : values)
            for (const auto& [fcn, f] : ops)
                for (const auto& [n, p] : where) {
                    const std::vector<Record> in =
                        records(withValueAt(n, p, v.x), make<double>({1, n}, std::vector<double>(n, v.other)),
                                text(utf16(v.type)));
                    ASSERT_EQ(runAndCheck(f, fcn, in), "") << v.type << " " << v.x << " at " << p << " of " << n;
                }
    });
}

}  // namespace
