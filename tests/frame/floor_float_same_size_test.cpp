// The single-precision floor and the equal-size rule.
#include "frame/whole.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace testing_support;

namespace {

// Results are compared as bit patterns because == takes -0 and +0 as equal and a NaN as unequal
// even to itself.
std::uint32_t bitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }

TEST(FloorFloat, NamedValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The negative value closest to zero. Its floor is -1, so code that treats subnormals as zero
    // would give the wrong answer.
    const float negSubnormal = -std::numeric_limits<float>::denorm_min();
    struct Case {
        const char* name;
        // The rows near 2^23 mark where fractions end: floats just below it are 0.5 apart, so
        // -8388607.5 still has a fraction and its floor, -8388608, needs the next exponent. From
        // 8388608 up each float is whole and must come back unchanged.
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
    // EXPECT rather than ASSERT, so one failing row does not hide the others.
    for (const auto& c : cases) EXPECT_EQ(bitsOf(bitfcns::floorFloat(c.x)), bitsOf(c.want)) << c.name;
}

// Against the library floor over random patterns and every exponent.
TEST(FloorFloat, MatchesFloorOverRandomPatterns) {
    std::mt19937 rng(17);
    for (int i = 0; i < 2000000; ++i) {
        std::uint32_t u = rng();
        // Every second pattern keeps its sign and fraction but gets an exponent field of 100 to
        // 159. With the bias of 127 that means magnitudes from 2^-27 up to just under 2^33, so
        // these patterns are never NaN or infinite; the untouched ones cover the rest.
        if (i % 2) u = (u & 0x807FFFFFu) | ((100u + u % 60u) << 23);  // exponents around the units place
        const float x = std::bit_cast<float>(u);
        const float want = std::floor(x);
        const float got = bitfcns::floorFloat(x);
        if (std::isnan(x)) {
            // A NaN must keep its sign and payload, so the result is held against the input bits
            // and not against std::floor, whose NaN result may differ in its bits.
            ASSERT_EQ(bitsOf(got), u);
        } else {
            ASSERT_EQ(bitsOf(got), bitsOf(want)) << std::hex << u;
        }
    }
}

// Two arrays given by extents and class. The classes differ in some rows to show that only the
// extents decide.
struct SizeCase {
    const char* name;
    std::vector<std::uint64_t> x, y;
    kaClassID cx, cy;
    bool want;
};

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
        // The same rows are checked in three storage forms of the extents. The opaque check uses a
        // second pair of records, which leaves x and y as created for the inline step.
        Record x(kastandin::newArray(c.cx, c.x)), y(kastandin::newArray(c.cy, c.y));
        EXPECT_EQ(bitfcns::sameSize(x.get(), y.get()), c.want) << c.name;
        // Opaque and inline extents give the same answer.
        Record xo(kastandin::newArray(c.cx, c.x)), yo(kastandin::newArray(c.cy, c.y));
        kastandin::makeOpaque(xo.get());
        kastandin::makeOpaque(yo.get());
        EXPECT_EQ(bitfcns::sameSize(xo.get(), yo.get()), c.want) << c.name << " (opaque)";
        // Only two-extent records are made inline, each side on its own, so 2x3 against 2x3x1
        // compares an inline record with one that was left as it was.
        if (c.x.size() == 2) kastandin::makeInline(x.get());
        if (c.y.size() == 2) kastandin::makeInline(y.get());
        EXPECT_EQ(bitfcns::sameSize(x.get(), y.get()), c.want) << c.name << " (inline)";
    }
}

}  // namespace
