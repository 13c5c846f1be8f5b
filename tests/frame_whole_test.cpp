// Whole-number tests of double values and integer-class ranges.
#include "frame/whole.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

using namespace testing_support;

namespace {

// An input and the double its floor must equal down to the last bit; the name identifies the row
// in a failure message.
struct FloorCase {
    const char* name;
    double x;
    double expected;
};

// The halves next to 2^31, 2^32 and 2^52 test the steps where a fraction ends in the lower or
// upper word of the double. Rounding -4294967295.5 down lengthens its magnitude to 2^32, so the
// carry runs through the mantissa into the exponent.
TEST(FloorDouble, MatchesTheMathematicalFloorAndKeepsSpecialBits) {
    const FloorCase cases[] = {
        {"half", 0.5, 0.0},
        {"minus half", -0.5, -1.0},
        {"minus tiny", -1e-300, -1.0},
        {"just below -2^31+1", -2147483647.5, -2147483648.0},
        {"just above 2^31-1", 2147483647.5, 2147483647.0},
        {"carry into the upper word", -4294967295.5, -4294967296.0},
        {"largest fraction below -2^52", -4503599627370495.5, -4503599627370496.0},
        {"largest fraction below 2^52", 4503599627370495.5, 4503599627370495.0},
        {"whole in the bit range", 6442450944.0, 6442450944.0},
        {"negative whole in the bit range", -6442450944.0, -6442450944.0},
        {"2^52", 4503599627370496.0, 4503599627370496.0},
        {"1e300", 1e300, 1e300},
        {"-3.25", -3.25, -4.0},
        {"7.75", 7.75, 7.0},
    };
    for (const auto& c : cases) {
        // Equality of bits is stricter than equality of values: it would catch -0.0 returned for
        // 0.5, which the value comparison with std::floor after it accepts.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(bitfcns::floorDouble(c.x)), std::bit_cast<std::uint64_t>(c.expected))
            << c.name;
        EXPECT_EQ(bitfcns::floorDouble(c.x), std::floor(c.x)) << c.name;
    }
    // Zeros, infinities and NaN have no fraction to remove and must pass through with sign and
    // payload intact, including the signaling NaN at the end.
    const double specials[] = {-0.0, 0.0, kInf, -kInf, kNaN, -kNaN, std::bit_cast<double>(0x7FF4000000000001ull)};
    for (double x : specials)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(bitfcns::floorDouble(x)), std::bit_cast<std::uint64_t>(x)) << x;
}

TEST(FloorDouble, AgreesWithFloorOnRandomValuesOfEveryMagnitude) {
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200000; ++i) {
        // The state serves as both generator and input: its 64 bits are read as a double, which
        // reaches large and small exponents alike. The fixed seed repeats the same sequence in
        // each run.
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        const double x = std::bit_cast<double>(s);
        // std::floor need not keep the bits of a NaN, so comparing patterns would be meaningless
        // here.
        if (std::isnan(x)) continue;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(bitfcns::floorDouble(x)), std::bit_cast<std::uint64_t>(std::floor(x)))
            << x;
    }
}

// The expected verdict for a whole array: fits is true when each of the values is whole and inside
// the range of cls, and so also when the list is empty.
struct FitsCase {
    const char* name;
    kaClassID cls;
    std::vector<double> values;
    bool fits;
};

TEST(FitsIntegerClass, RangesOfEveryClass) {
    // The doubles next below these limits are 2^63 - 1024 and 2^64 - 2048. A bound written as 2^63
    // - 1 would round to 2^63 and let it in, so the limit itself must be excluded.
    const double two63 = 9223372036854775808.0, two64 = 18446744073709551616.0;
    const FitsCase cases[] = {
        {"empty fits any class", kaINT8_CLASS, {}, true},
        {"NaN", kaUINT64_CLASS, {kNaN}, false},
        {"Inf", kaINT64_CLASS, {kInf}, false},
        {"-Inf", kaINT64_CLASS, {-kInf}, false},
        {"half", kaINT32_CLASS, {0.5}, false},
        {"int8 bounds", kaINT8_CLASS, {-128, 127}, true},
        {"int8 below", kaINT8_CLASS, {-129}, false},
        {"int8 above", kaINT8_CLASS, {128}, false},
        {"uint8 top", kaUINT8_CLASS, {255, -0.0}, true},
        {"uint8 above", kaUINT8_CLASS, {256}, false},
        {"uint8 negative", kaUINT8_CLASS, {-1}, false},
        {"int16 bounds", kaINT16_CLASS, {-32768, 32767}, true},
        {"uint16 above", kaUINT16_CLASS, {65536}, false},
        {"int32 bounds", kaINT32_CLASS, {-2147483648.0, 2147483647.0}, true},
        {"int32 above", kaINT32_CLASS, {2147483648.0}, false},
        {"uint32 top", kaUINT32_CLASS, {4294967295.0}, true},
        {"uint32 above", kaUINT32_CLASS, {4294967296.0}, false},
        {"int64 bottom", kaINT64_CLASS, {-two63}, true},
        {"int64 2^63 excluded", kaINT64_CLASS, {two63}, false},
        {"uint64 2^63", kaUINT64_CLASS, {two63}, true},
        {"uint64 largest double below 2^64", kaUINT64_CLASS, {18446744073709549568.0}, true},
        {"uint64 2^64 excluded", kaUINT64_CLASS, {two64}, false},
        {"1e300 fits nothing", kaUINT64_CLASS, {1e300}, false},
        {"unknown class uses int64's range", kaDOUBLE_CLASS, {-two63, 5}, true},
        {"one bad element among good ones", kaINT8_CLASS, {1, 2, 3, 200, 4}, false},
        {"bad last element", kaINT8_CLASS, {1, 2, 3, 4, 0.25}, false},
    };
    for (const auto& c : cases) {
        // An empty list gives a 1-by-0 array, which has no element that could fail.
        auto a = make<double>({1, c.values.size()}, c.values);
        EXPECT_EQ(bitfcns::fitsIntegerClass(a.get(), c.cls), c.fits) << c.name;
    }
}

// Long arrays are tested in blocks: one element that does not fit, of any
// kind, at any place (first and last of a block, the short last block),
// among small whole values or values beyond 2^31, decides the result.
TEST(FitsIntegerClass, OneElementDecidesAnywhereInALongArray) {
    // Whether a value fits depends on the class: -1 is refused by uint8 but accepted by int32, and
    // 256 by uint8 but not by uint32. This is why the expectation is computed element by element
    // with fitsRange.
    const double bad[] = {kNaN, kInf, -kInf, 0.5, -0.5, 2147483647.5, 4294967296.0, 256.0, -1.0};
    const std::size_t n = 1000;
    for (kaClassID cls : {kaUINT8_CLASS, kaINT32_CLASS, kaUINT32_CLASS, kaUINT64_CLASS}) {
        const bitfcns::IntegerRange r = bitfcns::integerRange(cls);
        for (double fill : {7.0, -0.0, 3000000000.0}) {
            for (double v : bad) {
                for (std::size_t at : {std::size_t{0}, std::size_t{255}, std::size_t{256}, std::size_t{511},
                                       std::size_t{998}, n - 1}) {
                    std::vector<double> values(n, fill);
                    values[at] = v;
                    const bool expected =
                        std::all_of(values.begin(), values.end(), [&](double x) { return bitfcns::fitsRange(x, r); });
                    auto a = make<double>({n, 1}, values);
                    EXPECT_EQ(bitfcns::fitsIntegerClass(a.get(), cls), expected)
                        << "class " << cls << " fill " << fill << " value " << v << " at " << at;
                }
            }
        }
    }
}

// The count is the product of the extents, however they are stored: 3 * 4 = 12 inline and 2 * 3 *
// 4 = 24 opaque.
TEST(ElementCount, InlineOpaqueAndDimensionless) {
    auto inl = make<double>({3, 4});
    kastandin::makeInline(inl.get());
    EXPECT_EQ(bitfcns::elementCount(inl.get()), 12u);
    auto opaque = make<double>({2, 3, 4});
    kastandin::makeOpaque(opaque.get());
    EXPECT_EQ(bitfcns::elementCount(opaque.get()), 24u);
    auto both = make<double>({5, 2});
    // With both marks set on one array the answer must still be 5 * 2 = 10, so neither form may
    // disturb the reading of the other.
    kastandin::makeInline(both.get());
    kastandin::makeOpaque(both.get());
    EXPECT_EQ(bitfcns::elementCount(both.get()), 10u);
    // With no extents the product is empty and equals 1, not 0. A single extent of 0, as in the
    // next array, makes the count 0.
    auto none = make<double>({});
    EXPECT_EQ(bitfcns::elementCount(none.get()), 1u);
    auto empty = make<double>({3, 0, 2});
    EXPECT_EQ(bitfcns::elementCount(empty.get()), 0u);
}

// Failed allocation must surface as std::bad_alloc and not as a null result that a caller might
// use.
TEST(OutputCreation, OutOfMemoryAndNullSharedCopy) {
    const std::uint64_t dims[] = {2, 2};
    kastandin::failAllocationAfter(0);
    EXPECT_THROW(bitfcns::makeUninitNumeric(2, dims, kaDOUBLE_CLASS), std::bad_alloc);
    auto a = make<double>({2, 2});
    // The failure is armed again here because the source array in between has to be created
    // normally; arming it earlier would make that creation the one that fails.
    kastandin::failAllocationAfter(0);
    EXPECT_THROW(bitfcns::makeSharedCopy(a.get()), std::bad_alloc);
    // Passing -1 ends the forced failures, so the null case below and later tests allocate
    // normally. Copying a null array gives null back and does not throw.
    kastandin::failAllocationAfter(-1);
    EXPECT_EQ(bitfcns::makeSharedCopy(nullptr), nullptr);
}

}  // namespace
