// Whole-number tests: the floor of double and single values, integer-class
// ranges and the range check of double values, and the equal-size rule.
#include "frame/cpu.hpp"
#include "frame/whole.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// One row of the floor table: the input x and the exact double floorDouble must return for it. The
// name is printed when a row fails, so it should say which boundary the row guards.
struct FloorCase {
    const char* name;
    double x;
    double expected;
};

// The rows sit where a floor done on bit patterns can go wrong: just past the 32-bit integer
// limits, where a mantissa carry crosses into the upper word, and at 2^52. Between 2^51 and 2^52
// doubles are 0.5 apart, so 4503599627370495.5 is the last one with a fraction; from 2^52 on each
// double is whole and must come back unchanged.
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
        // Comparing bits instead of values makes the sign of zero count: 0.5 must give +0.0, and a
        // result of -0.0 would pass an ordinary equality test but fails here.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(bitfcns::floorDouble(c.x)), std::bit_cast<std::uint64_t>(c.expected))
            << c.name;
        // This checks the result against the library as well, so a mistyped expected value in the
        // table cannot pass together with a matching error in floorDouble.
        EXPECT_EQ(bitfcns::floorDouble(c.x), std::floor(c.x)) << c.name;
    }
    // These inputs must come back bit for bit. The last pattern is a signaling NaN, with the top
    // mantissa bit clear; arithmetic on it would set that bit and change the pattern. NaN never
    // equals itself, so a value comparison could not test this at all.
    const double specials[] = {-0.0, 0.0, kInf, -kInf, kNaN, -kNaN, std::bit_cast<double>(0x7FF4000000000001ull)};
    for (double x : specials)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(bitfcns::floorDouble(x)), std::bit_cast<std::uint64_t>(x)) << x;
}

// Raw 64-bit patterns are read as doubles, so the exponent field is spread evenly and tiny, huge
// and subnormal inputs all have a chance to occur. Drawing evenly from a numeric interval would
// give mostly values near its upper end.
TEST(FloorDouble, AgreesWithFloorOnRandomValuesOfEveryMagnitude) {
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200000; ++i) {
        // A xorshift step maps a nonzero state to another nonzero state, so the sequence never
        // sticks at 0. With the fixed seed a failure repeats on the next run.
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        const double x = std::bit_cast<double>(s);
        // The library floor may return a signaling NaN in its quiet form, so its bits are no
        // reference for NaN inputs. The special values in the test above cover those.
        if (std::isnan(x)) continue;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(bitfcns::floorDouble(x)), std::bit_cast<std::uint64_t>(std::floor(x)))
            << x;
    }
}

// Gives the raw pattern of a float, so that comparisons tell -0 from +0 and one NaN payload from
// another.
std::uint32_t bitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }

// The limit for fractions in single precision is 2^23: -8388607.5 is the last negative value with
// a half, and 8388608 and above are whole. For -1.5 (0xBFC00000) the step away from zero overflows
// the mantissa and raises the exponent, giving -2 (0xC0000000). The smallest negative subnormal
// must still go down to -1, not to -0.
TEST(FloorFloat, NamedValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float negSubnormal = -std::numeric_limits<float>::denorm_min();
    struct Case {
        const char* name;
        float x, want;
    } const cases[] = {
        {"2.5", 2.5f, 2.0f},
        {"-2.5", -2.5f, -3.0f},
        {"-0.5", -0.5f, -1.0f},
        {"0.7", 0.7f, 0.0f},
        {"+0", 0.0f, 0.0f},
        {"-0", -0.0f, -0.0f},
        {"negative subnormal", negSubnormal, -1.0f},
        {"positive subnormal", std::numeric_limits<float>::denorm_min(), 0.0f},
        {"-8388607.5", -8388607.5f, -8388608.0f},
        {"-1.5 carries into the exponent", -1.5f, -2.0f},
        {"16777216", 16777216.0f, 16777216.0f},
        {"8388608", 8388608.0f, 8388608.0f},
        {"largest", std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
        {"+Inf", inf, inf},
        {"-Inf", -inf, -inf},
        {"NaN", nan, nan},
        {"negative NaN with payload", std::bit_cast<float>(0xFFC01234u), std::bit_cast<float>(0xFFC01234u)},
    };
    for (const auto& c : cases) EXPECT_EQ(bitsOf(bitfcns::floorFloat(c.x)), bitsOf(c.want)) << c.name;
}

// Against the library floor over random patterns and every exponent.
TEST(FloorFloat, MatchesFloorOverRandomPatterns) {
    std::mt19937 rng(17);
    for (int i = 0; i < 2000000; ++i) {
        std::uint32_t u = rng();
        // Odd rounds keep the sign and mantissa of u but replace the exponent field by 100 to 159.
        // With the bias of 127 that covers 2^-27 up to 2^32, from values below one to values too
        // large for a fraction. Of the 256 possible exponents just 23 allow both a whole and a
        // fractional part, so plain random patterns would seldom test the rounding.
        if (i % 2) u = (u & 0x807FFFFFu) | ((100u + u % 60u) << 23);  // exponents around the units place
        const float x = std::bit_cast<float>(u);
        const float want = std::floor(x);
        const float got = bitfcns::floorFloat(x);
        if (std::isnan(x)) {
            // NaN is compared with the input pattern u and not with want, because std::floor may
            // quiet a signaling NaN while floorFloat must keep the bits as they are.
            ASSERT_EQ(bitsOf(got), u);
        } else {
            ASSERT_EQ(bitsOf(got), bitsOf(want)) << std::hex << u;
        }
    }
}

// One call of fitsIntegerClass: the values become a 1-by-n double array, cls names the target
// class, and fits is the answer expected for the array as a whole.
struct FitsCase {
    const char* name;
    kaClassID cls;
    std::vector<double> values;
    bool fits;
};

TEST(FitsIntegerClass, RangesOfEveryClass) {
    // Both limits are exact as doubles, while 2^63 - 1 and 2^64 - 1 are not and would round up to
    // them. The upper bounds of the 64-bit classes therefore have to exclude the limit itself; the
    // largest double below 2^64 is 2^64 - 2048, which must still fit uint64.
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
        auto a = make<double>({1, c.values.size()}, c.values);
        EXPECT_EQ(bitfcns::fitsIntegerClass(a.get(), c.cls), c.fits) << c.name;
    }
}

// Long arrays are tested in blocks: one element that does not fit, of any
// kind, at any place (first and last of a block, the short last block),
// among small whole values or values beyond 2^31, decides the result.
TEST(FitsIntegerClass, OneElementDecidesAnywhereInALongArray) {
    // Not all of these are misfits for each class: 256 and -1 fit int32, and 4294967296 fits
    // uint64. The expected answer is therefore worked out for each combination and not assumed to
    // be false.
    const double bad[] = {kNaN, kInf, -kInf, 0.5, -0.5, 2147483647.5, 4294967296.0, 256.0, -1.0};
    const std::size_t n = 1000;
    for (kaClassID cls : {kaUINT8_CLASS, kaINT32_CLASS, kaUINT32_CLASS, kaUINT64_CLASS}) {
        const bitfcns::IntegerRange r = bitfcns::integerRange(cls);
        for (double fill : {7.0, -0.0, 3000000000.0}) {
            for (double v : bad) {
                // The places 255 and 256 lie on either side of a multiple of 256, and 511 is just
                // before the next one. Since 1000 = 3 * 256 + 232, the places 998 and 999 fall in
                // the short remainder.
                for (std::size_t at : {std::size_t{0}, std::size_t{255}, std::size_t{256}, std::size_t{511},
                                       std::size_t{998}, n - 1}) {
                    std::vector<double> values(n, fill);
                    values[at] = v;
                    // The reference applies fitsRange to one element after another. It also covers
                    // a fill that does not fit: 3000000000 is too large for uint8 and int32, so
                    // there the answer is false whatever stands at the chosen place.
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

// x and y are the extents of the two arrays and cx and cy their classes; want is the expected
// answer of sameSize.
struct SizeCase {
    const char* name;
    std::vector<std::uint64_t> x, y;
    kaClassID cx, cy;
    bool want;
};

// The rule compares the number of dimensions and each extent, not the element count: 2x3 and 3x2
// both hold six elements and differ, and a trailing extent of 1 is not dropped. Classes play no
// part, and extents of zero compare like others.
TEST(SameSize, Table) {
    const SizeCase cases[] = {
        {"2x3 against 3x2", {2, 3}, {3, 2}, kaINT8_CLASS, kaINT8_CLASS, false},
        {"2x3 against 2x3x1", {2, 3}, {2, 3, 1}, kaINT8_CLASS, kaINT8_CLASS, false},
        {"0x3 against 0x3", {0, 3}, {0, 3}, kaDOUBLE_CLASS, kaUINT8_CLASS, true},
        {"equal, different classes", {4, 1, 2}, {4, 1, 2}, kaSINGLE_CLASS, kaUINT64_CLASS, true},
        {"1x3 against 3x1", {1, 3}, {3, 1}, kaINT16_CLASS, kaINT16_CLASS, false},
        {"1x1 against 1x1x1", {1, 1}, {1, 1, 1}, kaINT16_CLASS, kaINT16_CLASS, false},
    };
    for (const auto& c : cases) {
        Record x(kastandin::newArray(c.cx, c.x)), y(kastandin::newArray(c.cy, c.y));
        EXPECT_EQ(bitfcns::sameSize(x.get(), y.get()), c.want) << c.name;
        // Opaque and inline extents give the same answer.
        Record xo(kastandin::newArray(c.cx, c.x)), yo(kastandin::newArray(c.cy, c.y));
        kastandin::makeOpaque(xo.get());
        kastandin::makeOpaque(yo.get());
        EXPECT_EQ(bitfcns::sameSize(xo.get(), yo.get()), c.want) << c.name << " (opaque)";
        // Inline extents are set just for arrays of two dimensions. In the row 2x3 against 2x3x1
        // this pairs an inline x with a y left as it was, so the mixed comparison is tested too.
        if (c.x.size() == 2) kastandin::makeInline(x.get());
        if (c.y.size() == 2) kastandin::makeInline(y.get());
        EXPECT_EQ(bitfcns::sameSize(x.get(), y.get()), c.want) << c.name << " (inline)";
    }
}


// Powers of two are exact doubles, but their neighbours move apart as they grow. Below 2^63 the
// step is 1024 and above it 2048, and after 2^53 the next double is 2^53 + 2. The offsets used in
// edgeValues follow these steps, since a smaller one would round back to the power itself.
constexpr double kTwo31 = 2147483648.0, kTwo32 = 4294967296.0, kTwo52 = 4503599627370496.0,
                 kTwo53 = 9007199254740992.0, kTwo63 = 9223372036854775808.0, kTwo64 = 18446744073709551616.0;

// Values at which a vector range or whole-number test may part from the
// scalar one: zeros, ones, the edges of 32 and 64 bits and of 2^52, every
// class bound and its neighbours, halves, NaN, infinities and subnormals.
std::vector<double> edgeValues() {
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 1.5, 2.5, -2.5,
                             kTwo31 - 1, kTwo31, kTwo31 + 1, -kTwo31 - 1, -kTwo31, -kTwo31 + 1,
                             kTwo32 - 1, kTwo32, kTwo32 + 1, -kTwo32, kTwo32 - 0.5, kTwo32 + 0.5,
                             kTwo52 - 1, kTwo52, kTwo52 + 1, -kTwo52 - 1, kTwo52 - 0.5, -kTwo52 + 0.5,
                             kTwo52 / 2 + 0.5, kTwo53, kTwo53 + 2, kTwo63 - 1024, kTwo63, -kTwo63, -kTwo63 - 2048,
                             kTwo64 - 2048, kTwo64, -kTwo64, 1e300, -1e300,
                             std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             kNaN, -kNaN, kInf, -kInf, std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                             std::nextafter(1.0, 2.0), std::nextafter(64.0, 0.0), 7.0, 8.0, 9.0, 63.0, 64.0, 65.0};
    for (kaClassID cls : {kaINT8_CLASS, kaUINT8_CLASS, kaINT16_CLASS, kaUINT16_CLASS, kaINT32_CLASS, kaUINT32_CLASS,
                          kaINT64_CLASS, kaUINT64_CLASS}) {
        const bitfcns::IntegerRange r = bitfcns::integerRange(cls);
        for (double b : {r.lo, r.hi}) {
            // Steps of a half and one reach the fractions and whole numbers next to a narrow
            // bound. At a bound of size 2^63 they round back to the bound, so nextafter below
            // supplies the true neighbours on both sides.
            for (double d : {-1.0, -0.5, 0.0, 0.5, 1.0}) v.push_back(b + d);
            v.push_back(std::nextafter(b, -kInf));
            v.push_back(std::nextafter(b, kInf));
        }
    }
    return v;
}

// Every integer class, bit positions of 8 and 64 bits, and any finite
// whole number.
std::vector<bitfcns::IntegerRange> checkedRanges() {
    std::vector<bitfcns::IntegerRange> r;
    for (kaClassID cls : {kaINT8_CLASS, kaUINT8_CLASS, kaINT16_CLASS, kaUINT16_CLASS, kaINT32_CLASS, kaUINT32_CLASS,
                          kaINT64_CLASS, kaUINT64_CLASS})
        r.push_back(bitfcns::integerRange(cls));
    // The fields are the lower bound, the upper bound and whether the upper bound is excluded.
    // These two ranges start at 1, so unlike the integer classes they must refuse 0.
    r.push_back({1.0, 8.0, false});
    r.push_back({1.0, 64.0, false});
    // With both ends included, this range turns away infinities, NaN and fractions and nothing
    // else, which isolates the whole-number part of the check from the bounds.
    const double max = std::numeric_limits<double>::max();
    r.push_back({-max, max, false});
    return r;
}

// The reference for the vector forms: one fitsRange call per element, with no blocks or lanes. For
// n of 0 it returns true.
bool scalarAllFit(const double* x, std::size_t n, const bitfcns::IntegerRange& r) {
    return std::all_of(x, x + n, [&](double v) { return bitfcns::fitsRange(v, r); });
}

// The checks that must agree with the scalar test: allFitRange, its SSE2
// form, and its AVX2 form where the processor has AVX2.
std::vector<std::pair<const char*, bitfcns::RangeCheck>> rangeChecks(bool hiExclusive) {
    // The SSE2 and AVX2 forms are chosen by whether the upper bound is excluded, so hiExclusive
    // must be that of the range later passed to the check. Each form is paired with its name for
    // the failure message.
    std::vector<std::pair<const char*, bitfcns::RangeCheck>> c = {
        {"allFitRange", [](const double* x, std::size_t n, const bitfcns::IntegerRange& r) {
             return bitfcns::allFitRange(x, n, r);
         }},
        {"SSE2", bitfcns::sse2RangeCheck(hiExclusive)}};
    // Executing AVX2 instructions on a processor without them stops the program, so this form
    // joins the list after the processor check.
    if (bitfcns::useAvx2()) c.push_back({"AVX2", bitfcns::avx2RangeCheck(hiExclusive)});
    return c;
}

// One value among values that fit, at every lane position of the first
// registers, at the block edges and in the tail, on an aligned and a
// misaligned start, decides as the scalar test does, in every form.
TEST(AllFitRange, AgreesWithTheScalarTestOnEdgeValuesAtEveryPosition) {
    const std::vector<double> edges = edgeValues();
    for (const bitfcns::IntegerRange& r : checkedRanges()) {
        // The filler has to fit the range itself, or the planted value would not decide anything.
        // A range from -128 gets -1, the bit positions from 1 to 8 get 1, and an unsigned class
        // gets 0.
        const double fill = r.lo < 0 ? -1.0 : (r.lo > 0 ? r.lo : 0.0);
        for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{7},
                              std::size_t{9}, std::size_t{300}, std::size_t{515}}) {
            // The extra element leaves room for n values from offset 1. That start lies 8 bytes
            // further on, so the two starts cannot both be aligned to 16 bytes.
            std::vector<double> buf(n + 1, fill);
            for (std::size_t offset : {std::size_t{0}, std::size_t{1}}) {
                double* x = buf.data() + offset;
                // For small n the subtractions wrap around: with n of 1, n - 3 becomes a huge
                // unsigned number. The test of at against n below drops these along with the fixed
                // places that lie past the end.
                std::vector<std::size_t> places = {255, 256, 257, 511, 512, n - 3, n - 2, n - 1};
                for (std::size_t k = 0; k < 8; ++k) places.push_back(k);
                for (std::size_t at : places) {
                    if (at >= n) continue;
                    for (double e : edges) {
                        const double kept = x[at];
                        x[at] = e;
                        for (const auto& [form, check] : rangeChecks(r.hiExclusive)) {
                            ASSERT_EQ(check(x, n, r), scalarAllFit(x, n, r))
                                << form << ": range [" << r.lo << ", " << r.hi << (r.hiExclusive ? ")" : "]")
                                << " n " << n << " offset " << offset << " value " << e << " at " << at;
                        }
                        // Putting the filler back keeps one planted value in the buffer at a time,
                        // so a leftover misfit cannot hide a wrong answer for the next one.
                        x[at] = kept;
                    }
                }
            }
        }
    }
}

// Random whole values in and around each range, random fractions and
// random bit patterns, in short arrays where one bad value decides.
TEST(AllFitRange, AgreesWithTheScalarTestOnRandomValues) {
    std::uint64_t s = 0x2545F4914F6CDD1Dull;
    auto next = [&] {
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        return s;
    };
    for (const bitfcns::IntegerRange& r : checkedRanges()) {
        // For the range from -max to max the difference overflows to infinity, which would make
        // the scaled values infinite or NaN. The cap at 1e19 keeps them finite.
        const double span = std::min(r.hi - r.lo, 1e19);
        for (int trial = 0; trial < 4000; ++trial) {
            std::vector<double> x(1 + next() % 9);
            for (double& v : x) {
                // One value in eight is a raw bit pattern, one lies in the range moved up by 0.25,
                // and six are rounded down to whole numbers. Shifting by 11 leaves 53 bits, which
                // ldexp scales to [0, 1). For the range 1 to 8 and a draw of 0.5 this gives 4.5,
                // so the whole kind yields 4 and the moved kind 4.75.
                const std::uint64_t kind = next() % 8;
                if (kind == 0) v = std::bit_cast<double>(next());
                else if (kind == 1) v = r.lo + std::ldexp(static_cast<double>(next() >> 11), -53) * span + 0.25;
                else v = std::floor(r.lo + std::ldexp(static_cast<double>(next() >> 11), -53) * span);
            }
            for (const auto& [form, check] : rangeChecks(r.hiExclusive)) {
                ASSERT_EQ(check(x.data(), x.size(), r), scalarAllFit(x.data(), x.size(), r))
                    << form << ": range [" << r.lo << ", " << r.hi << "] trial " << trial;
            }
        }
    }
}

// Long runs are checked in parallel chunks: a bad value in the first, a
// middle or the last chunk, or at a chunk edge, decides all the same.
TEST(AllFitRange, LongRunsDecideOnOneValueAnywhere) {
    const std::size_t n = 300001;
    std::vector<double> x(n, 3.0);
    const bitfcns::IntegerRange r = bitfcns::integerRange(kaUINT8_CLASS);
    // The unspoiled run must pass first; otherwise a check that refuses everything would satisfy
    // all the expectations below.
    EXPECT_TRUE(bitfcns::allFitRange(x.data(), n, r));
    // The places 32767 and 32768 lie on either side of a multiple of 32768. As 300001 = 9 * 32768
    // + 5089, the last index falls in an uneven remainder.
    for (std::size_t at : {std::size_t{0}, std::size_t{32767}, std::size_t{32768}, std::size_t{150000}, n - 1}) {
        for (double bad : {kNaN, 256.0, 2.5, -1.0}) {
            x[at] = bad;
            EXPECT_FALSE(bitfcns::allFitRange(x.data(), n, r)) << bad << " at " << at;
            x[at] = 3.0;
        }
    }
}

// A check over a long run is no kernel launch: a refused call launches
// nothing, an accepted one only its element kernel.
TEST(AllFitRange, LongChecksCountNoParallelLaunch) {
    const std::size_t n = 400000;
    std::vector<double> values(n, 5.0);
    auto good = make<double>({1, n}, values);
    // The accepted array is built before this change, while all values are 5. The refused one
    // differs in its last element alone, so the refusal rests on the far end of the run.
    values[n - 1] = 0.5;
    auto bad = make<double>({1, n}, values);
    // The counter keeps running across calls, so each call is judged by the difference from a
    // reading taken just before it.
    long before = kastandin::parallelLaunches();
    EXPECT_EQ(call(intlogicBitCmpFcn, args(bad)).error, "ORVANE:bitcmp:outOfRange");
    EXPECT_EQ(kastandin::parallelLaunches() - before, 0);
    before = kastandin::parallelLaunches();
    EXPECT_TRUE(call(intlogicBitCmpFcn, args(good)).ok());
    EXPECT_EQ(kastandin::parallelLaunches() - before, 1);
    before = kastandin::parallelLaunches();
    // The same array serves as both operands, so sizes and classes agree. The call must succeed
    // with no launch counted, even though its operands are as long as those of the call above.
    EXPECT_TRUE(call(intlogicBitXorFcn, args(good, good)).ok());
    EXPECT_EQ(kastandin::parallelLaunches() - before, 0);
}

}  // namespace
