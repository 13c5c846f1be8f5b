// bitset's check of bit positions against the data width, per position class
// at the widths 8, 16, 32 and 64: accepted positions set their bit, refused
// ones raise "BITOutOfRange" and write nothing; and on every data class of the
// widths 32 and 64, a scalar position and the last of 40,000 positions,
// refused before any parallel loop starts.
#include "byclass_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace bitset_model;
using testing_support::Record;

// Only one of the two value fields counts, chosen by cls through isFloating; the other is left 0.
// The width is that of the data the position is applied to, not that of the position's own class.
struct PositionCase {
    std::string name;
    kaClassID cls;
    unsigned width;
    // 128 bits hold both -2^63 and 2^64 - 1, so one field serves the extremes of the signed and
    // the unsigned 64-bit classes.
    __int128 integer;  // integer classes: the value, wrapped to the class's width when stored
    double floating;   // single and double classes (single values are exact in single)
    bool accepted;
};

bool isFloating(kaClassID c) { return c == kaSINGLE_CLASS || c == kaDOUBLE_CLASS; }

// Stores the case's position as element 0 of a record of its class.
Record positionRecord(const PositionCase& c) {
    Record r(kastandin::newArray(c.cls, {1, 1}));
    if (c.cls == kaSINGLE_CLASS) {
        const float f = static_cast<float>(c.floating);
        std::memcpy(r->data, &f, sizeof f);
    } else if (c.cls == kaDOUBLE_CLASS) {
        std::memcpy(r->data, &c.floating, sizeof c.floating);
    } else {
        // Conversion to unsigned is modulo 2^128, so a negative value becomes its two's complement
        // pattern: -128 gives the bytes 80 FF FF and so on, of which an int8 record keeps just 80.
        const unsigned __int128 u = static_cast<unsigned __int128>(c.integer);
        unsigned char bytes[16];
        for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(u >> (8 * i));
        std::memcpy(r->data, bytes, kastandin::elementSize(c.cls));  // little-endian low bytes
    }
    return r;
}

// Builds the list for all four widths in one go; PositionCheck picks out the entries of its own
// width. The loops give the general cases, then single cases are added for rounding and truncation
// traps of one class at one width.
std::vector<PositionCase> positionCases() {
    std::vector<PositionCase> cases;
    auto integerCase = [&](kaClassID c, unsigned w, __int128 v, bool ok, const std::string& what) {
        cases.push_back({className(c) + " " + what + " at width " + std::to_string(w), c, w, v, 0, ok});
    };
    auto floatingCase = [&](kaClassID c, unsigned w, double v, bool ok, const std::string& what) {
        cases.push_back({className(c) + " " + what + " at width " + std::to_string(w), c, w, 0, v, ok});
    };
    for (unsigned w : {8u, 16u, 32u, 64u}) {
        for (kaClassID c : kPositionClasses) {
            if (isFloating(c)) {
                floatingCase(c, w, 1.0, true, "1");
                floatingCase(c, w, w, true, "width");
                floatingCase(c, w, w / 2 + 1, true, "middle");
                // The refused values fail for different reasons: w - 0.5 (7.5 at width 8) lies
                // inside the range but isn't whole, w + 1.0 is whole but too large, and NaN fails
                // every ordered comparison, so a test written as "too small or too large" would
                // let it through.
                for (double bad :
                     {0.0, -0.0, 0.5, 1.5, -1.0, w + 1.0, w - 0.5, w + 0.5, 4294967297.0,
                      static_cast<double>(std::numeric_limits<float>::max()), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
                    floatingCase(c, w, bad, false, std::to_string(bad));
                continue;
            }
            const unsigned classWidth = static_cast<unsigned>(kastandin::elementSize(c)) * 8;
            const bool isSigned = c == kaINT8_CLASS || c == kaINT16_CLASS || c == kaINT32_CLASS || c == kaINT64_CLASS;
            integerCase(c, w, 1, true, "1");
            integerCase(c, w, w, true, "width");
            integerCase(c, w, 0, false, "0");
            integerCase(c, w, w + 1, false, "width + 1");
            if (isSigned) {
                integerCase(c, w, -1, false, "-1");
                integerCase(c, w, -(static_cast<__int128>(1) << (classWidth - 1)), false, "minimum");
                integerCase(c, w, (static_cast<__int128>(1) << (classWidth - 1)) - 1, false, "maximum");
            } else {
                integerCase(c, w, (static_cast<__int128>(1) << classWidth) - 1, false, "maximum");
            }
            // Left out for 8-bit classes, where 257 would be stored as 1 and be a valid position.
            // In a wider class, a check that looked at the low byte alone would take it for 1.
            if (classWidth > 8) integerCase(c, w, 256 + 1, false, "256 + 1 (low byte 1)");
            // 65544 has low half 8, valid at all four widths, so the case needs a class of more
            // than 16 bits to keep its upper part.
            if (classWidth > 16) integerCase(c, w, 65536 + 8, false, "65536 + 8");
            // The low words are 1, 64 and 8. A check on 32 bits would accept 1 and 8 at each
            // width, and 64 at width 64, so these cases need the comparison done on all 64 bits.
            if (classWidth == 64) {
                integerCase(c, w, (static_cast<__int128>(1) << 32) + 1, false, "2^32 + 1");
                integerCase(c, w, (static_cast<__int128>(1) << 32) + 64, false, "2^32 + 64");
                integerCase(c, w, (static_cast<__int128>(1) << 32) + 8, false, "2^32 + 8");
            }
        }
    }
    // Floating positions next to the limits, in their own precision.
    floatingCase(kaDOUBLE_CLASS, 64, std::nextafter(64.0, 65.0), false, "64.00000000000001");
    // From 2^52 on every double is a whole number, so a test for a fraction finds nothing and the
    // range test alone has to refuse these two.
    floatingCase(kaDOUBLE_CLASS, 64, 4503599627370496.0, false, "2^52");
    floatingCase(kaDOUBLE_CLASS, 64, 9007199254740992.0, false, "2^53");
    // The neighbours just outside 1 and 8: narrowed to single, both would round to the limit
    // itself and pass.
    floatingCase(kaDOUBLE_CLASS, 8, std::nextafter(1.0, 0.0), false, "the double below 1");
    floatingCase(kaDOUBLE_CLASS, 8, std::nextafter(8.0, 9.0), false, "the double above 8");
    // 8- and 16-bit data: wide positions whose low bits would pass, and the
    // smallest subnormal values.
    integerCase(kaINT16_CLASS, 8, 264, false, "264 (low byte 8)");
    integerCase(kaUINT32_CLASS, 16, 65537, false, "65537 (low half 1)");
    integerCase(kaINT32_CLASS, 16, 65552, false, "65552 (low half 16)");
    integerCase(kaUINT64_CLASS, 16, (static_cast<__int128>(1) << 32) + 16, false, "2^32 + 16");
    for (unsigned w : {8u, 16u}) {
        floatingCase(kaSINGLE_CLASS, w, std::numeric_limits<float>::denorm_min(), false, "smallest subnormal");
        floatingCase(kaDOUBLE_CLASS, w, std::numeric_limits<double>::denorm_min(), false, "smallest subnormal");
        floatingCase(kaSINGLE_CLASS, w, -std::numeric_limits<float>::denorm_min(), false, "-smallest subnormal");
        floatingCase(kaDOUBLE_CLASS, w, 1e10, false, "1e10");
    }
    // 7.9999995 is the single just below 8 (singles from 4 to 8 are 2^-21 apart) and 15.999999 the
    // one just below 16. Both are inside the range and miss being whole by the last bit only.
    floatingCase(kaSINGLE_CLASS, 8, 7.9999995f, false, "7.9999995");
    floatingCase(kaSINGLE_CLASS, 16, 15.999999f, false, "15.999999");
    floatingCase(kaDOUBLE_CLASS, 32, 1.0 + std::ldexp(1.0, -52), false, "1 + 2^-52");
    floatingCase(kaSINGLE_CLASS, 64, 0.99999994f, false, "0.99999994");
    floatingCase(kaSINGLE_CLASS, 64, 1.0000001f, false, "1.0000001");
    floatingCase(kaSINGLE_CLASS, 64, std::nextafter(64.0f, 65.0f), false, "the single above 64");
    floatingCase(kaSINGLE_CLASS, 8, std::nextafter(8.0f, 9.0f), false, "the single above 8");
    floatingCase(kaSINGLE_CLASS, 16, 7.9999995f, false, "7.9999995");
    // Singles from 8 upwards are 2^-20 apart, about 0.00000095, so the literal is already 8 before
    // it is stored; the case is an accepted 8.
    floatingCase(kaSINGLE_CLASS, 16, 8.0000001f, true, "8.0000001 (rounds to 8)");
    return cases;
}

// The data class of each width that the cases run on; signed and unsigned
// widths alternate so that both kinds are covered.
template <class F>
void withWidth(unsigned w, F&& f) {
    // The tag carries the data class as a type, so the caller's generic lambda gets it as A. Width
    // 64 is served by the default branch, which any other number would reach too.
    switch (w) {
        case 8:
            return f(bitfcns::TypeTag<signed char>{});
        case 16:
            return f(bitfcns::TypeTag<unsigned short>{});
        case 32:
            return f(bitfcns::TypeTag<int>{});
        default:
            return f(bitfcns::TypeTag<unsigned long>{});
    }
}

// As a scalar position (also with n = 0) and as the last of an array.
void checkPosition(const PositionCase& c) {
    SCOPED_TRACE(c.name);
    const Record bit = positionRecord(c);
    withWidth(c.width, [&]<class A>(bitfcns::TypeTag<A>) {
        const A a = 0;
        // 0x11 has two bits set, while a result from zero data has exactly one, so an untouched
        // output can't be mistaken for a written one.
        const A sentinel = static_cast<A>(0x11);
        for (std::size_t n : {std::size_t{0}, std::size_t{1}}) {
            A out = sentinel;
            // The three numbers before n are the strides of data, positions and values: 0 repeats
            // one element, 1 steps through an array. The null values record stands for a true
            // value, as the expected result below shows.
            EXPECT_EQ(runByClass<A>(&out, &a, bit.get(), nullptr, 0, 0, 0, n), c.accepted ? "" : kOutOfRange)
                << "scalar position, n " << n;
            // Refused positions get 0 here because converting NaN, an infinity or a value beyond
            // the range of long is undefined. The 0 isn't used, as the comparison below then takes
            // the sentinel.
            const long p =
                c.accepted ? (isFloating(c.cls) ? static_cast<long>(c.floating) : static_cast<long>(c.integer)) : 0;
            // Unary plus promotes the 8-bit classes to int, so a mismatch prints as a number and
            // not as a character. Position 8 in signed char data, for instance, is expected as
            // -128.
            EXPECT_EQ(+out, +(c.accepted && n == 1 ? reference::setBitOf<A>(a, p, true) : sentinel)) << "n " << n;
        }
        // An array whose last position is the case, the others valid.
        const std::size_t n = 5;
        Record bits(kastandin::newArray(c.cls, {1, n}));
        const std::size_t size = kastandin::elementSize(c.cls);
        // Positions 1 to 4 are valid at each width, so only the fifth can cause a refusal.
        for (std::size_t i = 0; i + 1 < n; ++i) store(bits.get(), i, 1 + i);
        std::memcpy(static_cast<char*>(bits->data) + (n - 1) * size, bit->data, size);
        std::vector<A> out(n, sentinel);
        std::vector<A> as(n, 0);
        EXPECT_EQ(runByClass<A>(out.data(), as.data(), bits.get(), nullptr, 1, 1, 0, n), c.accepted ? "" : kOutOfRange)
            << "array of positions";
        // The four valid positions come first; if they were written before the fifth was checked,
        // the sentinel would be gone from their elements.
        if (!c.accepted) {
            for (A o : out) EXPECT_EQ(+o, +sentinel);
        }
    });
}

class PositionCheck : public ::testing::TestWithParam<unsigned> {};

TEST_P(PositionCheck, AcceptsExactlyOneToTheWidth) {
    for (const PositionCase& c : positionCases())
        if (c.width == GetParam()) checkPosition(c);
}

INSTANTIATE_TEST_SUITE_P(Widths, PositionCheck, ::testing::Values(8u, 16u, 32u, 64u),
                         [](const auto& info) { return "width" + std::to_string(info.param); });

// ---- every data class of the widths 32 and 64 ---------------------------------

struct WideCase {
    const char* name;
    unsigned width;      // the data width the case runs at: 32 or 64
    kaClassID cls;       // the position class
    // Negative values are written as patterns: -1 is 0xFFFFFFFF for int32 and 64 ones for int64.
    // storeCase copies only as many low bytes as the class has.
    std::uint64_t bits;  // integer classes: the value's pattern, cut to the class's width
    double floating;     // single and double classes (the single cases are exact in single)
    bool accepted;
};

// nextafter gives the adjacent double, here 64 + 2^-46. If a check narrowed these four to single
// first, they would turn into 64, 32, 32 and 1 and pass.
const double kAbove64 = std::nextafter(64.0, 65.0);   // 64.00000000000001
const double kAbove32 = std::nextafter(32.0, 33.0);   // 32.000000000000004
const double kBelow32 = std::nextafter(32.0, 0.0);    // 31.999999999999996
const double kBelow1 = std::nextafter(1.0, 0.0);      // 0.9999999999999999
const double kTwo52 = 4503599627370496.0;
const double kTwo53 = 9007199254740992.0;
const float kSingleBelow1 = 0.99999994f;
const float kSingleAbove1 = 1.0000001f;
const float kSingleAbove32 = std::nextafter(32.0f, 33.0f);
const float kSingleAbove64 = std::nextafter(64.0f, 65.0f);  // 64.0000076
constexpr std::uint64_t kTwo32 = std::uint64_t{1} << 32;
using testing_support::kInf;
using testing_support::kNaN;

// Columns: name, data width, position class, integer pattern, floating value, accepted. Names omit
// the data class, which checkWideCase adds to the trace. In int64 -2^32 + 1 the pattern is
// 0xFFFFFFFF00000001: the low word is 1, but the value as a whole is negative.
const WideCase kWideCases[] = {
    // width 32: 1 to 32 in every class; 64-bit classes on all 64 bits
    {"uint32 32", 32, kaUINT32_CLASS, 32, 0, true},
    {"uint32 33", 32, kaUINT32_CLASS, 33, 0, false},
    {"int32 32", 32, kaINT32_CLASS, 32, 0, true},
    {"int32 33", 32, kaINT32_CLASS, 33, 0, false},
    {"int32 INT_MIN", 32, kaINT32_CLASS, 0x80000000u, 0, false},
    {"int32 -1", 32, kaINT32_CLASS, 0xFFFFFFFFu, 0, false},
    {"int16 -32768", 32, kaINT16_CLASS, 0x8000u, 0, false},
    {"uint8 32", 32, kaUINT8_CLASS, 32, 0, true},
    {"uint8 33", 32, kaUINT8_CLASS, 33, 0, false},
    {"uint64 32", 32, kaUINT64_CLASS, 32, 0, true},
    {"uint64 2^32 + 1", 32, kaUINT64_CLASS, kTwo32 + 1, 0, false},
    {"uint64 2^32 + 32", 32, kaUINT64_CLASS, kTwo32 + 32, 0, false},
    {"int64 2^32 + 1", 32, kaINT64_CLASS, kTwo32 + 1, 0, false},
    {"int64 2^32 + 32", 32, kaINT64_CLASS, kTwo32 + 32, 0, false},
    {"int64 -2^32 + 1", 32, kaINT64_CLASS, std::uint64_t{0} - kTwo32 + 1, 0, false},
    {"double 32", 32, kaDOUBLE_CLASS, 0, 32.0, true},
    {"double 33", 32, kaDOUBLE_CLASS, 0, 33.0, false},
    {"double 32.000000000000004", 32, kaDOUBLE_CLASS, 0, kAbove32, false},
    {"double 31.999999999999996", 32, kaDOUBLE_CLASS, 0, kBelow32, false},
    {"double 0.9999999999999999", 32, kaDOUBLE_CLASS, 0, kBelow1, false},
    {"double 2^32 + 1", 32, kaDOUBLE_CLASS, 0, 4294967297.0, false},
    {"double 2^52", 32, kaDOUBLE_CLASS, 0, kTwo52, false},
    {"single 32", 32, kaSINGLE_CLASS, 0, 32.0, true},
    {"single 0.99999994", 32, kaSINGLE_CLASS, 0, kSingleBelow1, false},
    {"single 1.0000001", 32, kaSINGLE_CLASS, 0, kSingleAbove1, false},
    {"single above 32", 32, kaSINGLE_CLASS, 0, kSingleAbove32, false},
    {"single NaN", 32, kaSINGLE_CLASS, 0, kNaN, false},
    // width 64
    {"uint64 64", 64, kaUINT64_CLASS, 64, 0, true},
    {"uint64 65", 64, kaUINT64_CLASS, 65, 0, false},
    {"uint64 2^32 + 1", 64, kaUINT64_CLASS, kTwo32 + 1, 0, false},
    {"uint64 2^32 + 64", 64, kaUINT64_CLASS, kTwo32 + 64, 0, false},
    {"uint64 2^64 - 1", 64, kaUINT64_CLASS, ~std::uint64_t{0}, 0, false},
    {"int64 64", 64, kaINT64_CLASS, 64, 0, true},
    {"int64 2^32 + 1", 64, kaINT64_CLASS, kTwo32 + 1, 0, false},
    {"int64 2^32 + 64", 64, kaINT64_CLASS, kTwo32 + 64, 0, false},
    {"int64 INT64_MIN", 64, kaINT64_CLASS, std::uint64_t{1} << 63, 0, false},
    {"int64 -1", 64, kaINT64_CLASS, ~std::uint64_t{0}, 0, false},
    {"uint32 64", 64, kaUINT32_CLASS, 64, 0, true},
    {"uint32 65537", 64, kaUINT32_CLASS, 65537, 0, false},
    {"int32 INT_MIN", 64, kaINT32_CLASS, 0x80000000u, 0, false},
    {"uint16 257", 64, kaUINT16_CLASS, 257, 0, false},
    {"int8 -128", 64, kaINT8_CLASS, 0x80u, 0, false},
    {"uint8 64", 64, kaUINT8_CLASS, 64, 0, true},
    {"uint8 65", 64, kaUINT8_CLASS, 65, 0, false},
    {"double 1", 64, kaDOUBLE_CLASS, 0, 1.0, true},
    {"double 64", 64, kaDOUBLE_CLASS, 0, 64.0, true},
    {"double 64.00000000000001", 64, kaDOUBLE_CLASS, 0, kAbove64, false},
    {"double 2^52", 64, kaDOUBLE_CLASS, 0, kTwo52, false},
    {"double 2^53", 64, kaDOUBLE_CLASS, 0, kTwo53, false},
    {"double 0.9999999999999999", 64, kaDOUBLE_CLASS, 0, kBelow1, false},
    {"double 63.5", 64, kaDOUBLE_CLASS, 0, 63.5, false},
    {"double -0", 64, kaDOUBLE_CLASS, 0, -0.0, false},
    {"double NaN", 64, kaDOUBLE_CLASS, 0, kNaN, false},
    {"double +Inf", 64, kaDOUBLE_CLASS, 0, kInf, false},
    {"single 1", 64, kaSINGLE_CLASS, 0, 1.0, true},
    {"single 64", 64, kaSINGLE_CLASS, 0, 64.0, true},
    {"single 0.99999994", 64, kaSINGLE_CLASS, 0, kSingleBelow1, false},
    {"single 1.0000001", 64, kaSINGLE_CLASS, 0, kSingleAbove1, false},
    {"single 64.0000076", 64, kaSINGLE_CLASS, 0, kSingleAbove64, false},
    {"single 65", 64, kaSINGLE_CLASS, 0, 65.0, false},
    {"single -Inf", 64, kaSINGLE_CLASS, 0, -kInf, false},
};

// Element i of a position record of the case's class holds the case.
void storeCase(kaArray_tag* r, std::size_t i, const WideCase& c) {
    const std::size_t size = kastandin::elementSize(c.cls);
    char* p = static_cast<char*>(r->data) + i * size;
    if (c.cls == kaSINGLE_CLASS) {
        const float f = static_cast<float>(c.floating);
        std::memcpy(p, &f, sizeof f);
    } else if (c.cls == kaDOUBLE_CLASS) {
        std::memcpy(p, &c.floating, sizeof c.floating);
    } else {
        for (std::size_t b = 0; b < size; ++b) p[b] = static_cast<char>(c.bits >> (8 * b));  // low bytes first
    }
}

// The case as a scalar position (n = 0 and n = 3, values absent or an
// array) and as the last of 40,000 positions (values scalar or an array):
// an accepted position sets its bit, a refused one raises before any element
// is written and before any parallel loop starts.
template <class A>
void checkWideCase(const WideCase& c) {
    SCOPED_TRACE(std::string(c.name) + ", " + className(bitfcns::classIdOf<A>()) + " data");
    const A sentinel = static_cast<A>(0x5A5A5A5A);
    const std::string want = c.accepted ? "" : kOutOfRange;

    Record one(kastandin::newArray(c.cls, {1, 1}));
    storeCase(one.get(), 0, c);
    const A zeros[3] = {0, 0, 0};
    {
        // No element exists, so the output must keep the sentinel even for an accepted position,
        // while a refused one still raises.
        A out = sentinel;
        EXPECT_EQ(runByClass<A>(&out, zeros, one.get(), nullptr, 1, 0, 0, 0), want) << "scalar position, n 0";
        EXPECT_EQ(+out, +sentinel) << "scalar position, n 0";
    }
    {
        const Record v = filled(kaUINT8_CLASS, 3, 1);
        A out[3] = {sentinel, sentinel, sentinel};
        EXPECT_EQ(runByClass<A>(out, zeros, one.get(), v.get(), 1, 0, 1, 3), want) << "scalar position, array V";
        // One position and zero data give the same result in all three elements; positionAt reads
        // the position back from the stored record, and only for accepted cases.
        const A each = c.accepted ? reference::setBitOf<A>(0, positionAt(one.get(), 0), true) : sentinel;
        for (A o : out) EXPECT_EQ(+o, +each) << "scalar position, array V";
    }

    constexpr std::size_t n = 40000;
    Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, n}));
    Record bits(kastandin::newArray(c.cls, {1, n}));
    // Cycles through 1 to the width (at width 32, index 31 gives 32 and index 32 gives 1 again),
    // so the last element is the only possible cause of a refusal.
    for (std::size_t i = 0; i + 1 < n; ++i) store(bits.get(), i, 1 + i % c.width);
    storeCase(bits.get(), n - 1, c);
    const Record scalarV = filled(kaDOUBLE_CLASS, 1, 1.0);
    const Record arrayV = filled(kaINT64_CLASS, n, 1L << 40);  // true above the low word only
    for (const kaArray_tag* v : {scalarV.get(), arrayV.get()}) {
        const bool vArray = v == arrayV.get();
        std::vector<A> out(n, sentinel);
        const long launches = kastandin::parallelLaunches();
        EXPECT_EQ(runByClass<A>(out.data(), static_cast<const A*>(a->data), bits.get(), v, 1, 1, vArray ? 1 : 0, n),
                  want)
            << (vArray ? "array of positions, array V" : "array of positions, scalar V");
        // An accepted call adds exactly one launch in total, so the check of the positions may not
        // start a counted loop of its own.
        EXPECT_EQ(kastandin::parallelLaunches() - launches, c.accepted ? 1 : 0);
        for (std::size_t i = 0; i < n; ++i) {
            const A e = c.accepted ? reference::setBitOf<A>(0, positionAt(bits.get(), i), true) : sentinel;
            ASSERT_EQ(+out[i], +e) << "element " << i;
        }
    }
}

TEST(BitsetPositionCheck, EveryDataClassOfTheWidths32And64) {
    // A row's width picks the data classes, so the same refusal is checked for each of them, not
    // just for the one class that withWidth takes.
    for (const WideCase& c : kWideCases)
        forEachDataClassOfWidth(c.width, [&]<class A>(bitfcns::TypeTag<A>) { checkWideCase<A>(c); });
}

}  // namespace
