// bitset's gateway and paths: calling forms, output sizes and classes, the
// double path's arithmetic in the assumed type, and storage reuse.
#include "bitset/paths.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

using namespace testing_support;

namespace {

Outcome callWith(const std::vector<Record>& inputs, int nlhs = 1) {
    return call(intlogicBitSetFcn, args(inputs), nlhs);
}

const double kTwo53 = 9007199254740992.0;
const double kTwo63 = 9223372036854775808.0;
const double kTwo64 = 18446744073709551616.0;

struct DoubleCase {
    const char* name;
    std::function<std::vector<Record>()> inputs;
    std::vector<double> expected;  // empty: the call must fail with `error`
    const char* error = "";
};

std::vector<DoubleCase> doubleCases() {
    using D = double;
    return {
        {"uint64: 5 bit 2", [] { return records(scalar<D>(5), scalar<D>(2)); }, {7}},
        {"uint64: 5 bit 3 already set", [] { return records(scalar<D>(5), scalar<D>(3)); }, {5}},
        {"uint64: 5 bit 1 cleared", [] { return records(scalar<D>(5), scalar<D>(1), logicals({0})); }, {4}},
        {"uint64: 0 bit 64", [] { return records(scalar<D>(0), scalar<D>(64)); }, {kTwo63}},
        {"int8: 0 bit 8", [] { return records(scalar<D>(0), scalar<D>(8), logicals({1}), text(u"int8")); }, {-128}},
        {"int8: -1 bit 8 cleared", [] { return records(scalar<D>(-1), scalar<D>(8), logicals({0}), text(u"int8")); }, {127}},
        {"int8 named as the third input", [] { return records(scalar<D>(0), scalar<D>(8), text(u"int8")); }, {-128}},
        {"int32: 0 bit 32", [] { return records(scalar<D>(0), scalar<D>(32), text(u"int32")); }, {-2147483648.0}},
        {"uint32: 0 bit 32", [] { return records(scalar<D>(0), scalar<D>(32), text(u"uint32")); }, {2147483648.0}},
        {"int64: 0 bit 64", [] { return records(scalar<D>(0), scalar<D>(64), text(u"int64")); }, {-kTwo63}},
        {"uint64 rounds 2^53+3 to 2^53+4", [] { return records(scalar<D>(kTwo53 + 2), scalar<D>(1)); }, {kTwo53 + 4}},
        {"uint64 rounds 2^53+1 to 2^53", [] { return records(scalar<D>(kTwo53), scalar<D>(1)); }, {kTwo53}},
        {"uint64 rounds 2^64-1024 to 2^64", [] { return records(scalar<D>(kTwo64 - 2048), scalar<D>(11)); }, {kTwo64}},
        {"int64 rounds -2^53-1 to -2^53",
         [] { return records(scalar<D>(-kTwo53 - 2), scalar<D>(1), text(u"int64")); }, {-kTwo53}},
        {"uint8 255 accepted", [] { return records(scalar<D>(255), scalar<D>(8), logicals({0}), text(u"uint8")); }, {127}},
        {"int64 -2^63 accepted", [] { return records(scalar<D>(-kTwo63), scalar<D>(64), logicals({0}), text(u"int64")); }, {0}},
        {"uint64 below 2^64 accepted",
         [] { return records(scalar<D>(std::nextafter(kTwo64, 0.0)), scalar<D>(64), logicals({0})); },
         {std::nextafter(kTwo64, 0.0) - kTwo63}},
        {"scalar A with positions 1 to 3", [] { return records(scalar<D>(0), row<D>({1, 2, 3})); }, {1, 2, 4}},
        {"scalar A with V 0 1 1", [] { return records(scalar<D>(5), row<D>({1, 2, 3}), logicals({0, 1, 1})); }, {4, 7, 5}},
        {"logical byte 2 sets", [] { return records(scalar<D>(0), scalar<D>(2), logicals({2})); }, {2}},
        {"scalar false V clears every element", [] { return records(row<D>({7, 6, 5}), scalar<D>(1), logicals({0})); }, {6, 6, 4}},
        {"int32 positions converted", [] { return records(scalar<D>(5), scalar<int>(2)); }, {7}},
        {"int32 positions with a named type", [] { return records(scalar<D>(-1), scalar<int>(16), logicals({0}), text(u"int16")); }, {32767}},
        {"single V accepted beside int32 positions", [] { return records(scalar<D>(5), scalar<int>(1), scalar<float>(0)); }, {4}},
        {"double V converted to logical", [] { return records(row<D>({0, 0}), scalar<D>(1), row<D>({0, 2.5})); }, {0, 1}},
        {"uint8 256", [] { return records(scalar<D>(256), scalar<D>(1), text(u"uint8")); }, {}, "ORVANE:bitset:outOfRange"},
        {"uint8 -1", [] { return records(scalar<D>(-1), scalar<D>(1), text(u"uint8")); }, {}, "ORVANE:bitset:outOfRange"},
        {"uint8 254.5", [] { return records(scalar<D>(254.5), scalar<D>(1), text(u"uint8")); }, {}, "ORVANE:bitset:outOfRange"},
        {"int64 2^63", [] { return records(scalar<D>(kTwo63), scalar<D>(1), text(u"int64")); }, {}, "ORVANE:bitset:outOfRange"},
        {"uint64 2^64", [] { return records(scalar<D>(kTwo64), scalar<D>(1)); }, {}, "ORVANE:bitset:outOfRange"},
        {"NaN value", [] { return records(scalar<D>(kNaN), scalar<D>(1), text(u"int16")); }, {}, "ORVANE:bitset:outOfRange"},
        {"+Inf value", [] { return records(scalar<D>(kInf), scalar<D>(1)); }, {}, "ORVANE:bitset:outOfRange"},
        {"-Inf value", [] { return records(scalar<D>(-kInf), scalar<D>(1), text(u"int64")); }, {}, "ORVANE:bitset:outOfRange"},
        {"last value bad", [] { return records(row<D>({1, 2, 3.5}), scalar<D>(1)); }, {}, "ORVANE:bitset:outOfRange"},
        {"position 0", [] { return records(scalar<D>(1), scalar<D>(0)); }, {}, "ORVANE:bitSetGet:BITOutOfRange"},
        {"position 9 of int8", [] { return records(scalar<D>(1), scalar<D>(9), text(u"int8")); }, {}, "ORVANE:bitSetGet:BITOutOfRange"},
        {"position 2.5", [] { return records(scalar<D>(1), scalar<D>(2.5)); }, {}, "ORVANE:bitSetGet:BITOutOfRange"},
        {"position NaN", [] { return records(scalar<D>(1), scalar<D>(kNaN)); }, {}, "ORVANE:bitSetGet:BITOutOfRange"},
        {"position -Inf", [] { return records(scalar<D>(1), scalar<D>(-kInf)); }, {}, "ORVANE:bitSetGet:BITOutOfRange"},
        {"last position bad", [] { return records(scalar<D>(1), row<D>({1, 2, 65})); }, {}, "ORVANE:bitSetGet:BITOutOfRange"},
        {"position just above 64", [] { return records(scalar<D>(1), scalar<D>(std::nextafter(64.0, 65.0))); }, {},
         "ORVANE:bitSetGet:BITOutOfRange"},
        {"position just below 1", [] { return records(scalar<D>(1), scalar<D>(std::nextafter(1.0, 0.0))); }, {},
         "ORVANE:bitSetGet:BITOutOfRange"},
        {"position -0", [] { return records(scalar<D>(1), scalar<D>(-0.0)); }, {}, "ORVANE:bitSetGet:BITOutOfRange"},
        {"position 2^52", [] { return records(scalar<D>(1), scalar<D>(4503599627370496.0)); }, {},
         "ORVANE:bitSetGet:BITOutOfRange"},
        {"position 16 of int16 accepted, 17 refused", [] { return records(scalar<D>(0), row<D>({16, 17}), text(u"int16")); },
         {}, "ORVANE:bitSetGet:BITOutOfRange"},
        {"positions 1, 33 and 53 of uint64", [] { return records(scalar<D>(0), row<D>({1, 33, 53})); },
         {1, 4294967296.0, 4503599627370496.0}},
    };
}

TEST(BitsetDoublePath, ValuesComputedInTheAssumedType) {
    for (const DoubleCase& c : doubleCases()) {
        SCOPED_TRACE(c.name);
        const LeakCheck leaks;
        {
            const std::vector<Record> inputs = c.inputs();
            Outcome o = callWith(inputs);
            EXPECT_EQ(o.error, c.error);
            if (!c.expected.empty() && o.ok()) {
                ASSERT_EQ(kastandin::classOf(o.out.get()), kaDOUBLE_CLASS);
                EXPECT_EQ(values<double>(o.out.get()), c.expected);
            }
        }
        EXPECT_TRUE(leaks.clean());
    }
}

TEST(BitsetDoublePath, ClearingNegativeZeroGivesPositiveZero) {
    const Record a = scalar<double>(-0.0), bit = scalar<double>(3);
    const Record v = logicals({0});
    Outcome o = call(intlogicBitSetFcn, args(a, bit, v));
    ASSERT_TRUE(o.ok()) << o.error;
    const double r = values<double>(o.out.get())[0];
    EXPECT_EQ(r, 0.0);
    EXPECT_FALSE(std::signbit(r));
}

// Element counts on either side of the parallel threshold, against a model.
TEST(BitsetDoublePath, SerialAndParallelSizes) {
    for (std::size_t n : {std::size_t{7999}, std::size_t{8000}}) {
        SCOPED_TRACE(n);
        std::mt19937_64 rng(n);
        std::vector<double> a(n), bit(n);
        std::vector<std::uint8_t> v(n);
        for (std::size_t i = 0; i < n; ++i) {
            a[i] = static_cast<double>(static_cast<int>(rng() % 65536) - 32768);
            bit[i] = static_cast<double>(1 + rng() % 16);
            v[i] = static_cast<std::uint8_t>(rng() % 3);
        }
        const Record ra = row<double>(a), rb = row<double>(bit), rv = logicals(v), type = text(u"int16");
        const long launches = kastandin::parallelLaunches();
        Outcome o = call(intlogicBitSetFcn, args(ra, rb, rv, type));
        ASSERT_TRUE(o.ok()) << o.error;
        // The values and positions are tested on this thread; from 8,000
        // elements the element loop runs as one parallel loop.
        EXPECT_EQ(kastandin::parallelLaunches() - launches, n < 8000 ? 0 : 1);
        const std::vector<double> out = values<double>(o.out.get());
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint16_t m = static_cast<std::uint16_t>(1u << (static_cast<int>(bit[i]) - 1));
            const std::uint16_t x = static_cast<std::uint16_t>(static_cast<short>(a[i]));
            const short r = static_cast<short>(v[i] ? (x | m) : (x & ~m));
            ASSERT_EQ(out[i], static_cast<double>(r)) << i;
        }
    }
}

// A bad last element of a large array is found before anything is
// written: the output in the first slot keeps the bytes it was made with.
TEST(BitsetDoublePath, BadLastElementLeavesTheOutputUnwritten) {
    struct Case {
        const char* name;
        double lastValue;
        double lastPosition;
        const char* error;
    };
    const Case cases[] = {
        {"value", 0.5, 1, "ORVANE:bitset:outOfRange"},
        {"position", 1, 65, "ORVANE:bitSetGet:BITOutOfRange"},
        {"value before position", -1, 0, "ORVANE:bitset:outOfRange"},
    };
    kastandin::setFillSentinel(0xA5);
    for (const Case& c : cases) {
        for (std::size_t n : {std::size_t{7999}, std::size_t{30000}}) {
            SCOPED_TRACE(::testing::Message() << c.name << " n=" << n);
            std::vector<double> a(n, 3.0), bit(n, 2.0);
            a.back() = c.lastValue;
            bit.back() = c.lastPosition;
            const Record ra = row<double>(a), rb = row<double>(bit);
            Outcome o = call(intlogicBitSetFcn, args(ra, rb));
            EXPECT_EQ(o.error, c.error);
            ASSERT_NE(o.out.get(), nullptr);
            const auto* bytes = static_cast<const unsigned char*>(o.out->data);
            EXPECT_TRUE(std::all_of(bytes, bytes + n * sizeof(double), [](unsigned char b) { return b == 0xA5; }));
        }
    }
    kastandin::setFillSentinel(-1);
}

Record recordWith(void (*change)(kaArray_tag*), Record r) {
    change(r.get());
    return r;
}

struct ShapeCase {
    const char* name;
    std::function<std::vector<Record>()> inputs;
    kaClassID cls;
    std::vector<std::uint64_t> dims;
};

TEST(BitsetPaths, OutputClassAndSize) {
    using U8 = unsigned char;
    const ShapeCase cases[] = {
        {"uint8 scalar with bit 1x4", [] { return records(scalar<U8>(0), make<U8>({1, 4}, {1, 2, 3, 4})); }, kaUINT8_CLASS, {1, 4}},
        {"scalar A and bit with 2x2 V", [] { return records(scalar<U8>(0), scalar<U8>(1), make<U8>({2, 2})); }, kaUINT8_CLASS, {2, 2}},
        {"scalar A, 1x4 bit and V", [] { return records(scalar<short>(0), make<double>({1, 4}, {1, 2, 3, 4}), make<U8>({1, 4})); },
         kaINT16_CLASS, {1, 4}},
        {"empty 0x3 A with a scalar bit", [] { return records(make<U8>({0, 3}), scalar<double>(1)); }, kaUINT8_CLASS, {0, 3}},
        {"double scalars with 2x2 V", [] { return records(scalar<double>(0), scalar<double>(1), make<double>({2, 2})); },
         kaDOUBLE_CLASS, {2, 2}},
        {"double: scalar A with 3x1 bit", [] { return records(scalar<double>(0), make<double>({3, 1}, {1, 2, 3})); },
         kaDOUBLE_CLASS, {3, 1}},
        {"double A with int8 bit 2x1", [] { return records(scalar<double>(0), make<signed char>({2, 1}, {1, 2})); },
         kaDOUBLE_CLASS, {2, 1}},
        {"int64 A 2x2x2", [] { return records(make<long>({2, 2, 2}), scalar<unsigned long>(64)); }, kaINT64_CLASS, {2, 2, 2}},
        {"uint8 A whose class id is above 16",
         [] { return records(recordWith(kastandin::disguiseClass, make<U8>({2, 2})), scalar<U8>(1)); }, kaUINT8_CLASS, {2, 2}},
        {"opaque dimensions of A and bit",
         [] { return records(recordWith(kastandin::makeOpaque, make<U8>({2, 3})), recordWith(kastandin::makeOpaque, make<U8>({2, 3}, {1, 2, 3, 4, 5, 6}))); },
         kaUINT8_CLASS, {2, 3}},
        {"inline extents of V", [] { return records(scalar<U8>(0), scalar<U8>(1), recordWith(kastandin::makeInline, make<double>({3, 2}))); },
         kaUINT8_CLASS, {3, 2}},
        {"double: opaque A and inline bit",
         [] { return records(recordWith(kastandin::makeOpaque, make<double>({2, 3})), recordWith(kastandin::makeInline, make<double>({2, 3}, {1, 2, 3, 4, 5, 6}))); },
         kaDOUBLE_CLASS, {2, 3}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Record> inputs = c.inputs();
        Outcome o = callWith(inputs, 0);  // no output requested: the first slot is still filled
        ASSERT_TRUE(o.ok()) << o.error;
        ASSERT_NE(o.out.get(), nullptr);
        EXPECT_EQ(kastandin::classOf(o.out.get()), c.cls);
        EXPECT_EQ(kastandin::dimsOf(o.out.get()), c.dims);
    }
}

// A refused position, the last of 30,000 or a scalar one, is found before
// anything is written: int8 data whose storage the output reuses keep every
// byte, and the first slot keeps its content.
TEST(BitsetPaths, RefusedPositionLeavesReusedStorageUnwritten) {
    enum class Values { absent, scalar, array };
    struct Case {
        const char* name;
        bool scalarBit;
        Values values;
    };
    const Case cases[] = {
        {"scalar position, array values", true, Values::array},
        {"scalar position, scalar value", true, Values::scalar},
        {"scalar position, no values", true, Values::absent},
        {"array of positions, scalar value", false, Values::scalar},
        {"array of positions, no values", false, Values::absent},
        {"array of positions, array values", false, Values::array},
    };
    const std::size_t n = 30000;
    std::vector<signed char> pattern(n);
    for (std::size_t i = 0; i < n; ++i) pattern[i] = static_cast<signed char>(i * 13 + 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LeakCheck leaks;
        {
            Record a = row<signed char>(pattern);
            kastandin::setFlags(a.get(), kaFlagStorageReusable);
            std::vector<double> positions(c.scalarBit ? 1 : n);
            for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<double>(1 + i % 8);
            positions.back() = 9;
            const Record bit = row<double>(positions);
            Record v;
            if (c.values == Values::scalar) v = scalar<signed char>(0);
            if (c.values == Values::array) v = row<signed char>(std::vector<signed char>(n, 1));
            std::vector<const kaArray_tag*> ptrs{a.get(), bit.get()};
            if (v) ptrs.push_back(v.get());
            kaOutputHandle previous(kastandin::newArray(kaDOUBLE_CLASS, {1, 1}));
            const kaArray_tag* before = previous.get();
            Outcome o = call(intlogicBitSetFcn, ptrs, 1, std::move(previous));
            EXPECT_EQ(o.error, "ORVANE:bitSetGet:BITOutOfRange");
            EXPECT_EQ(o.out.get(), before);
            EXPECT_EQ(values<signed char>(a.get()), pattern);
        }
        EXPECT_TRUE(leaks.clean());
    }
}

TEST(BitsetPaths, ReusableStorageIsWrittenInPlace) {
    for (bool doubleData : {false, true}) {
        SCOPED_TRACE(doubleData);
        Record a = doubleData ? row<double>({1, 2, 3}) : row<signed char>({1, 2, 3});
        kastandin::setFlags(a.get(), kaFlagStorageReusable);
        const Record bit = scalar<double>(4);
        Outcome o = call(intlogicBitSetFcn, args(a, bit));
        ASSERT_TRUE(o.ok()) << o.error;
        EXPECT_EQ(o.out->data, a->data);
        if (doubleData) EXPECT_EQ(values<double>(o.out.get()), (std::vector<double>{9, 10, 11}));
        else EXPECT_EQ(values<signed char>(o.out.get()), (std::vector<signed char>{9, 10, 11}));
    }
}

}  // namespace
