// bitset's check of bit positions against the data width, per position class
// at the widths 8, 16, 32 and 64: accepted positions set their bit, refused
// ones raise "BITOutOfRange" and write nothing.
#include "byclass_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace bitset_model;
using testing_support::Record;

struct PositionCase {
    std::string name;
    kaClassID cls;
    unsigned width;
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
        const unsigned __int128 u = static_cast<unsigned __int128>(c.integer);
        unsigned char bytes[16];
        for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(u >> (8 * i));
        std::memcpy(r->data, bytes, kastandin::elementSize(c.cls));  // little-endian low bytes
    }
    return r;
}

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
            if (classWidth > 8) integerCase(c, w, 256 + 1, false, "256 + 1 (low byte 1)");
            if (classWidth > 16) integerCase(c, w, 65536 + 8, false, "65536 + 8");
            if (classWidth == 64) {
                integerCase(c, w, (static_cast<__int128>(1) << 32) + 1, false, "2^32 + 1");
                integerCase(c, w, (static_cast<__int128>(1) << 32) + 64, false, "2^32 + 64");
                integerCase(c, w, (static_cast<__int128>(1) << 32) + 8, false, "2^32 + 8");
            }
        }
    }
    // Floating positions next to the limits, in their own precision.
    floatingCase(kaDOUBLE_CLASS, 64, std::nextafter(64.0, 65.0), false, "64.00000000000001");
    floatingCase(kaDOUBLE_CLASS, 64, 4503599627370496.0, false, "2^52");
    floatingCase(kaDOUBLE_CLASS, 64, 9007199254740992.0, false, "2^53");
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
    floatingCase(kaSINGLE_CLASS, 8, 7.9999995f, false, "7.9999995");
    floatingCase(kaSINGLE_CLASS, 16, 15.999999f, false, "15.999999");
    floatingCase(kaDOUBLE_CLASS, 32, 1.0 + std::ldexp(1.0, -52), false, "1 + 2^-52");
    floatingCase(kaSINGLE_CLASS, 64, 0.99999994f, false, "0.99999994");
    floatingCase(kaSINGLE_CLASS, 64, 1.0000001f, false, "1.0000001");
    floatingCase(kaSINGLE_CLASS, 64, std::nextafter(64.0f, 65.0f), false, "the single above 64");
    floatingCase(kaSINGLE_CLASS, 8, std::nextafter(8.0f, 9.0f), false, "the single above 8");
    floatingCase(kaSINGLE_CLASS, 16, 7.9999995f, false, "7.9999995");
    floatingCase(kaSINGLE_CLASS, 16, 8.0000001f, true, "8.0000001 (rounds to 8)");
    return cases;
}

// The data class of each width that the cases run on; signed and unsigned
// widths alternate so that both kinds are covered.
template <class F>
void withWidth(unsigned w, F&& f) {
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
        const A sentinel = static_cast<A>(0x11);
        for (std::size_t n : {std::size_t{0}, std::size_t{1}}) {
            A out = sentinel;
            EXPECT_EQ(runByClass<A>(&out, &a, bit.get(), nullptr, 0, 0, 0, n), c.accepted ? "" : kOutOfRange)
                << "scalar position, n " << n;
            const long p =
                c.accepted ? (isFloating(c.cls) ? static_cast<long>(c.floating) : static_cast<long>(c.integer)) : 0;
            EXPECT_EQ(+out, +(c.accepted && n == 1 ? reference::setBitOf<A>(a, p, true) : sentinel)) << "n " << n;
        }
        // An array whose last position is the case, the others valid.
        const std::size_t n = 5;
        Record bits(kastandin::newArray(c.cls, {1, n}));
        const std::size_t size = kastandin::elementSize(c.cls);
        for (std::size_t i = 0; i + 1 < n; ++i) store(bits.get(), i, 1 + i);
        std::memcpy(static_cast<char*>(bits->data) + (n - 1) * size, bit->data, size);
        std::vector<A> out(n, sentinel);
        std::vector<A> as(n, 0);
        EXPECT_EQ(runByClass<A>(out.data(), as.data(), bits.get(), nullptr, 1, 1, 0, n), c.accepted ? "" : kOutOfRange)
            << "array of positions";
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

}  // namespace
