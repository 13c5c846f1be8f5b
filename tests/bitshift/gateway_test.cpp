// bitshift: argument counts, the checks of both paths and their order, the
// output slot, empty and scalar shapes, and the double path within an
// assumed type.
#include "support/bitshift_model.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace testing_support;

namespace {

// Both powers of two are exact as doubles, and each is the first value too large for its 64-bit
// type: 2^63 for int64 and 2^64 for uint64. The nearest doubles below them are 2^63 - 1024 and
// 2^64 - 2048, which the tables below use as the largest accepted inputs.
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

// Runs once with integer data and once with double data, since the two take separate paths. In
// both, the values 1 and 2 shifted left by 1 must be in the slot as 2 and 4.
TEST(Bitshift, NoOutputRequestedStillFillsTheSlot) {
    auto o = call(intlogicBitShiftFcn, args(row<unsigned char>({1, 2}), scalar<double>(1)), 0);
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(values<unsigned char>(o.out.get()), (std::vector<unsigned char>{2, 4}));
    auto d = call(intlogicBitShiftFcn, args(row<double>({1, 2}), scalar<double>(1)), 0);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(values<double>(d.out.get()), (std::vector<double>{2, 4}));
}

// A refused shift leaves the stored output unwritten: its bytes keep the
// stand-in's fill, or a shared copy keeps A's values.
TEST(Bitshift, RefusedShiftsWriteNothing) {
    // Only the last shift is bad: at a serial size and at the first parallel
    // sizes of the integer and double kernels.
    for (std::size_t n : {std::size_t{5}, std::size_t{12000}}) {
        // The first n - 1 shifts are valid, so a kernel that checked each shift just before using
        // it would already have written most of the output when it met 2.5.
        std::vector<double> shifts(n - 1, 1);
        shifts.push_back(2.5);
        // A plain conversion to an integer would turn -0.5 into 0, a valid shift, so the refusal
        // has to come from the single value itself.
        std::vector<float> singles(n - 1, -1);
        singles.push_back(-0.5f);
        const std::vector<short> data(n, 3);
        // The fill makes untouched storage recognisable: each fresh byte reads 0x5A, so an
        // unwritten short is 0x5A5A and an unwritten double has that byte eight times.
        kastandin::setFillSentinel(0x5A);
        auto o = call(intlogicBitShiftFcn, args(row<short>(data), row<double>(shifts)));
        auto f = call(intlogicBitShiftFcn, args(row<short>(data), row<float>(singles)));
        auto d = call(intlogicBitShiftFcn, args(row<double>(std::vector<double>(n, 3)), row<double>(shifts)));
        // Switched off before the checks, because a failing ASSERT returns from the test at once
        // and would leave the fill on for later tests.
        kastandin::setFillSentinel(-1);
        // A refused call must report the error and still have put an output in the slot, so the
        // output has to be stored before the shifts are checked.
        for (const Outcome* r : {&o, &f, &d}) {
            EXPECT_EQ(r->error, "ORVANE:bitshift:inputsMustBeIntegers") << n;
            ASSERT_NE(r->out, nullptr);
        }
        EXPECT_EQ(o.out->classId, kaINT16_CLASS);
        for (const Outcome* r : {&o, &f})
            for (short v : values<short>(r->out.get())) ASSERT_EQ(v, 0x5A5A) << n;
        // The doubles are compared by their bits, which tests the stored bytes themselves and not
        // a numeric value.
        for (double v : values<double>(d.out.get())) {
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            ASSERT_EQ(bits, 0x5A5A5A5A5A5A5A5Aull) << n;
        }
    }

    // With reusable storage the output shares A's memory, so an early write would damage the input
    // too. Here the shifts 1 and 1 are good and only the last is bad; had they been applied first,
    // 7 and 8 would read 14 and 16.
    auto a = withFlags(row<int>({7, 8, 9}), kaFlagStorageReusable);
    auto shared = call(intlogicBitShiftFcn, args(a, row<float>({1, 1, -0.5f})));
    EXPECT_EQ(shared.error, "ORVANE:bitshift:inputsMustBeIntegers");
    EXPECT_EQ(values<int>(shared.out.get()), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(values<int>(a.get()), (std::vector<int>{7, 8, 9}));
}

// One row of the shape table. The inputs are a function, so the records are built when the row
// runs. The class and dims are expected of failing rows as well, and an empty error text means the
// call must succeed.
struct ShapeCase {
    const char* name;
    std::function<std::vector<Record>()> inputs;
    kaClassID cls;
    std::vector<std::uint64_t> dims;
    const char* error;
};

// An empty result does not excuse a bad scalar: a NaN or 1.5 shift is refused although no element
// would be computed from it. An empty operand has no value to refuse, so an empty double N passes.
// On the double path the same holds for A, where a scalar NaN against an empty N gives outOfRange.
TEST(Bitshift, ShapesAndEmptyOperands) {
    const ShapeCase cases[] = {
        {"scalar A, 2x3 N", [] { return records(scalar<unsigned short>(3), make<double>({2, 3})); }, kaUINT16_CLASS,
         {2, 3}, ""},
        {"2x3 A, scalar N", [] { return records(make<long>({2, 3}), scalar<float>(2)); }, kaINT64_CLASS, {2, 3}, ""},
        {"scalar int8, empty N", [] { return records(scalar<signed char>(3), make<int>({1, 0})); }, kaINT8_CLASS, {1, 0},
         ""},
        {"empty A, scalar N", [] { return records(make<unsigned int>({0, 3}), scalar<short>(-2)); }, kaUINT32_CLASS,
         {0, 3}, ""},
        {"empty A, scalar NaN", [] { return records(make<int>({0, 3}), scalar<double>(kNaN)); }, kaINT32_CLASS, {0, 3},
         "ORVANE:bitshift:inputsMustBeIntegers"},
        {"empty A, scalar single 1.5", [] { return records(make<int>({1, 0}), scalar<float>(1.5f)); }, kaINT32_CLASS,
         {1, 0}, "ORVANE:bitshift:inputsMustBeIntegers"},
        {"empty A, empty double N", [] { return records(make<int>({1, 0}), make<double>({1, 0})); }, kaINT32_CLASS,
         {1, 0}, ""},
        {"3-D A with a scalar shift", [] { return records(make<short>({2, 1, 3}), scalar<int>(1)); }, kaINT16_CLASS,
         {2, 1, 3}, ""},
        {"double: scalar A, 2x3 N", [] { return records(scalar<double>(3), make<double>({2, 3})); }, kaDOUBLE_CLASS,
         {2, 3}, ""},
        {"double: scalar NaN A, empty N", [] { return records(scalar<double>(kNaN), make<double>({1, 0})); },
         kaDOUBLE_CLASS, {1, 0}, "ORVANE:bitshift:outOfRange"},
        {"double: empty A, scalar 0.5", [] { return records(make<double>({0, 2}), scalar<double>(0.5)); },
         kaDOUBLE_CLASS, {0, 2}, "ORVANE:bitshift:inputsMustBeIntegers"},
        {"double: both empty", [] { return records(make<double>({0, 2}), make<double>({0, 2})); }, kaDOUBLE_CLASS,
         {0, 2}, ""},
        {"double A, empty int32 N", [] { return records(scalar<double>(1), make<int>({3, 0})); }, kaDOUBLE_CLASS,
         {3, 0}, ""},
    };
    for (const auto& c : cases) {
        auto in = c.inputs();
        auto o = call(intlogicBitShiftFcn, args(in));
        EXPECT_EQ(o.error, c.error) << c.name;
        // Checked even for rows that expect an error, and fatal because the lines below
        // dereference the output.
        ASSERT_NE(o.out, nullptr) << c.name;
        EXPECT_EQ(o.out->classId, c.cls) << c.name;
        EXPECT_EQ(kastandin::dimsOf(o.out.get()), c.dims) << c.name;
    }
}

// Covers a scalar shift and an array of shifts, because either kernel may be handed an output that
// is the same memory as its input. Each element must be read before it is overwritten.
TEST(Bitshift, ReusableStorageIsWrittenInPlace) {
    const auto data = bitshift_model::sampleData<short>(50, 5);
    for (bool arrayShift : {false, true}) {
        auto a = withFlags(row<short>(data), kaFlagStorageReusable);
        auto s = arrayShift ? row<int>(std::vector<int>(data.size(), -3)) : scalar<int>(-3);
        auto o = call(intlogicBitShiftFcn, args(a, s));
        ASSERT_TRUE(o.ok()) << o.error;
        // Equal data pointers show that the result went into A's own storage.
        EXPECT_EQ(o.out->data, a->data) << "a shared copy of A";
        const auto got = values<short>(o.out.get());
        // The expected values come from the constant source vector, since the record a now holds
        // the shifted values.
        for (std::size_t i = 0; i < data.size(); ++i) EXPECT_EQ(got[i], reference::shiftOf<short>(data[i], -3));
    }
    // A scalar A never gives a shared copy; the double path shares too.
    auto sa = withFlags(scalar<int>(1), kaFlagStorageReusable);
    // Input and output are both one element here, so the sizes alone would allow sharing; the
    // pointers must still differ.
    auto so = call(intlogicBitShiftFcn, args(sa, scalar<int>(1)));
    EXPECT_NE(so.out->data, sa->data);
    auto da = withFlags(row<double>({1, 2, 3}), kaFlagStorageReusable);
    auto dout = call(intlogicBitShiftFcn, args(da, scalar<short>(2)));
    ASSERT_TRUE(dout.ok()) << dout.error;
    EXPECT_EQ(dout.out->data, da->data);
    EXPECT_EQ(values<double>(dout.out.get()), (std::vector<double>{4, 8, 12}));
}

// The operands reach the call with their dimensions held in different forms, and the result must
// still come out as 2x3. Elements pair up in storage order: 1, 2, 3 shifted left by 1 give 2, 4,
// 6, and 4, 5, 6 shifted right by 1 give 2, 2, 3.
TEST(Bitshift, OpaqueDimensionsAndInlineExtents) {
    auto a = make<unsigned char>({2, 3}, {1, 2, 3, 4, 5, 6});
    auto s = make<double>({2, 3}, {1, 1, 1, -1, -1, -1});
    kastandin::makeOpaque(a.get());
    kastandin::makeInline(s.get());
    kastandin::makeOpaque(s.get());
    auto o = call(intlogicBitShiftFcn, args(a, s));
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(kastandin::dimsOf(o.out.get()), (std::vector<std::uint64_t>{2, 3}));
    EXPECT_EQ(values<unsigned char>(o.out.get()), (std::vector<unsigned char>{2, 4, 6, 2, 2, 3}));
}

// ---- double data within an assumed type ---------------------------------

struct DoubleCase {
    // One double shift and its result. Rows that leave out the last field get the empty error text
    // and so must succeed; in rows that name an error, the expected value is a filler that is not
    // compared.
    const char* name;
    const char16_t* type;  // nullptr: uint64
    double a;
    double s;
    double expected;
    const char* error = "";
};

// Results wrap at the width of the assumed type and are then read back as doubles: int8 127 << 1
// has the bits 0xFE, which is -2. Right shifts round down, so -5 >> 1 is -3. From the full width
// on, a left shift gives 0 and a right shift gives 0 or, for negative data, -1. For uint64, 2^64 -
// 2048 shifted right by 11 is 2^53 - 1. The last row has both operands bad and fixes that A is
// checked first.
TEST(BitshiftDouble, AssumedTypeTables) {
    const DoubleCase cases[] = {
        {"uint64 negative", nullptr, -1, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"uint64 3.5", nullptr, 3.5, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"uint64 2^64", nullptr, kTwo64, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"uint64 below 2^64", nullptr, kTwo64 - 2048, 0, kTwo64 - 2048},
        {"uint64 below 2^64 >> 11", nullptr, kTwo64 - 2048, -11, 9007199254740991.0},
        {"uint64 1 << 63", nullptr, 1, 63, kTwo63},
        {"uint64 1 << 64", nullptr, 1, 64, 0},
        {"uint64 1 >> 64", nullptr, 1, -64, 0},
        {"uint64 2^63 >> 63", nullptr, kTwo63, -63, 1},
        {"uint64 0 >> 1", nullptr, 0, -1, 0},
        {"uint64 -0.5", nullptr, -0.5, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"uint64 Inf", nullptr, kInf, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"uint64 NaN", nullptr, kNaN, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"int8 -1 << 7", u"int8", -1, 7, -128},
        {"int8 127 << 1", u"int8", 127, 1, -2},
        {"int8 -5 >> 1", u"int8", -5, -1, -3},
        {"int8 -128 >> 8", u"int8", -128, -8, -1},
        {"int8 -128 >> 100", u"int8", -128, -100, -1},
        {"int8 1 << 8", u"int8", 1, 8, 0},
        {"int8 128", u"int8", 128, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"int8 -129", u"int8", -129, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"int8 127.5", u"int8", 127.5, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"int8 -128 << 1", u"int8", -128, 1, 0},
        {"int8 -5 by -1e300", u"int8", -5, -1e300, -1},
        {"int8 -5 by 1e300", u"int8", -5, 1e300, 0},
        {"uint8 255 << 1", u"uint8", 255, 1, 254},
        {"uint8 255 >> 7", u"uint8", 255, -7, 1},
        {"uint8 256", u"uint8", 256, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"uint8 -1", u"uint8", -1, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"uint8 0 << 7", u"uint8", 0, 7, 0},
        {"uint8 5 by -1e300", u"uint8", 5, -1e300, 0},
        {"int64 min >> 63", u"int64", -kTwo63, -63, -1},
        {"int64 min << 1", u"int64", -kTwo63, 1, 0},
        {"int64 2^63", u"int64", kTwo63, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"int64 largest", u"int64", kTwo63 - 1024, 0, kTwo63 - 1024},
        {"int64 below -2^63", u"int64", -kTwo63 - 2048, 0, 0, "ORVANE:bitshift:outOfRange"},
        {"int64 largest >> 10", u"int64", kTwo63 - 1024, -10, 9007199254740991.0},
        {"int64 2^62 << 1", u"int64", 4611686018427387904.0, 1, -kTwo63},
        {"int16 -1 >> 15", u"int16", -1, -15, -1},
        {"uint16 65535 << 15", u"uint16", 65535, 15, 32768},
        {"int32 1 << 31", u"int32", 1, 31, -2147483648.0},
        {"uint32 max >> 31", u"uint32", 4294967295.0, -31, 1},
        {"shift 0.5", u"int16", 1, 0.5, 0, "ORVANE:bitshift:inputsMustBeIntegers"},
        {"shift Inf", nullptr, 1, kInf, 0, "ORVANE:bitshift:inputsMustBeIntegers"},
        {"shift NaN", u"uint32", 1, kNaN, 0, "ORVANE:bitshift:inputsMustBeIntegers"},
        {"bad A beats bad shift", u"int8", 200, kNaN, 0, "ORVANE:bitshift:outOfRange"},
    };
    for (const auto& c : cases) {
        auto a = scalar<double>(c.a);
        auto s = scalar<double>(c.s);
        auto t = c.type ? text(c.type) : Record{};
        // Without a type the call gets two arguments, not an empty third one, so the uint64
        // default itself is tested.
        auto o = c.type ? call(intlogicBitShiftFcn, args(a, s, t)) : call(intlogicBitShiftFcn, args(a, s));
        EXPECT_EQ(o.error, c.error) << c.name;
        // A row that names an error ends here, so the shifts that go on are whole numbers.
        if (*c.error) continue;
        EXPECT_EQ(o.out->classId, kaDOUBLE_CLASS) << c.name;
        EXPECT_EQ(values<double>(o.out.get())[0], c.expected) << c.name;
        // The same through the integer path, with the shift as int16.
        if (std::fabs(c.s) < 32768) {
            // The guard keeps this cast in the range of short; it leaves out shifts such as 1e300,
            // whose conversion would be undefined.
            auto si = scalar<short>(static_cast<short>(c.s));
            auto oi = c.type ? call(intlogicBitShiftFcn, args(a, si, t)) : call(intlogicBitShiftFcn, args(a, si));
            ASSERT_TRUE(oi.ok()) << c.name << ": " << oi.error;
            EXPECT_EQ(values<double>(oi.out.get())[0], c.expected) << c.name << " (int16 shift)";
        }
    }
    // Negative zero gives +0.0, also for an unsigned type.
    for (const char16_t* type : {u"uint8", u"int32"}) {
        // Negative zero compares equal to zero, so an equality check would miss a kept sign and
        // signbit is needed. The shift by 0 is tested too, because passing A straight through
        // would keep the sign.
        auto o = call(intlogicBitShiftFcn, args(scalar<double>(-0.0), scalar<double>(-100), text(type)));
        ASSERT_TRUE(o.ok()) << o.error;
        EXPECT_FALSE(std::signbit(values<double>(o.out.get())[0]));
        auto o2 = call(intlogicBitShiftFcn, args(scalar<double>(-0.0), scalar<double>(0), text(type)));
        EXPECT_FALSE(std::signbit(values<double>(o2.out.get())[0]));
    }
}

// Random whole values of each assumed type against the model, shifts around
// every region, as arrays and with a scalar on either side.
template <class T>
void compareDoubleType(const char16_t* name) {
    // Builds every pairing of a sample with a shift from -w - 2 to w + 2, which for int8 means -10
    // to 10. That covers both directions, the width itself and two steps beyond it.
    constexpr int w = sizeof(T) * 8;
    std::vector<double> a, s;
    for (T x : bitshift_model::sampleData<T>(30, w)) {
        // 64-bit values rounded to double may reach the excluded upper bound.
        double d = static_cast<double>(x);
        if constexpr (sizeof(T) == 8) {
            // The largest int64 becomes 2^63 as a double, which the gateway refuses and which
            // cannot be cast back to T. Such a value is replaced by the largest double below the
            // bound.
            const double upper = std::is_signed_v<T> ? kTwo63 : kTwo64;
            if (d >= upper) d = upper - (std::is_signed_v<T> ? 1024 : 2048);
        }
        for (int k = -w - 2; k <= w + 2; ++k) {
            a.push_back(d);
            s.push_back(k);
        }
    }
    auto ra = row<double>(a);
    // The shifts start one element off, so the two inputs do not share an alignment.
    auto rs = row<double>(s, 1);
    auto o = call(intlogicBitShiftFcn, args(ra, rs, text(name)));
    ASSERT_TRUE(o.ok()) << o.error;
    const auto got = values<double>(o.out.get());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], static_cast<double>(reference::shiftOf<T>(static_cast<T>(a[i]), s[i]))) << a[i] << " by " << s[i];
    // The first sample fills the leading entries of a, one for each shift, so a[3] is that sample.
    // It is now paired as a scalar with the whole shift array.
    auto one = call(intlogicBitShiftFcn, args(scalar<double>(a[3]), rs, text(name)));
    ASSERT_TRUE(one.ok()) << one.error;
    const auto gotOne = values<double>(one.out.get());
    for (std::size_t i = 0; i < gotOne.size(); ++i)
        ASSERT_EQ(gotOne[i], static_cast<double>(reference::shiftOf<T>(static_cast<T>(a[3]), s[i]))) << "scalar A by " << s[i];
}

// Each template argument must be the C++ type that the text names, since the model computes with
// the one and the gateway with the other. The last two pairs need a platform whose long is 64 bits
// wide.
TEST(BitshiftDouble, EveryTypeMatchesTheModel) {
    compareDoubleType<signed char>(u"int8");
    compareDoubleType<unsigned char>(u"uint8");
    compareDoubleType<short>(u"int16");
    compareDoubleType<unsigned short>(u"uint16");
    compareDoubleType<int>(u"int32");
    compareDoubleType<unsigned int>(u"uint32");
    compareDoubleType<long>(u"int64");
    compareDoubleType<unsigned long>(u"uint64");
}

// Pins the size at which the double kernel goes parallel: 7999 elements launch nothing and 8000
// launch exactly once, and both must give the model's values.
TEST(BitshiftDouble, SerialBelow8000ParallelFrom) {
    for (std::size_t n : {std::size_t{7999}, std::size_t{8000}}) {
        std::vector<double> a(n), s(n);
        std::mt19937_64 rng(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Going through short keeps every value whole and within int16, so no element is
            // refused.
            a[i] = static_cast<double>(static_cast<short>(rng()));
            // The remainder is made an int before 20 is taken away; in unsigned arithmetic it
            // would wrap. The shifts run from -20 to 19 and so pass the 16-bit width on both
            // sides.
            s[i] = static_cast<double>(static_cast<int>(rng() % 40) - 20);
        }
        // The counter keeps running across calls, so only the difference over this one call is
        // meaningful.
        const long before = kastandin::parallelLaunches();
        auto o = call(intlogicBitShiftFcn, args(row<double>(a), row<double>(s), text(u"int16")));
        ASSERT_TRUE(o.ok()) << o.error;
        EXPECT_EQ(kastandin::parallelLaunches() - before, n >= 8000 ? 1 : 0) << n;
        const auto got = values<double>(o.out.get());
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(got[i], static_cast<double>(reference::shiftOf<short>(static_cast<short>(a[i]), s[i]))) << i;
    }
}

// With the host's raiser returning, a gateway call still ends with the
// identifier and nothing after the raise runs.
TEST(Bitshift, StopsWhenTheHostRaiserReturns) {
    // The guard must stay alive across both calls. The first fails on its second shift, 0.5, in
    // the integer path; the second fails on -1, which the default uint64 cannot hold.
    LegacyReturns guard(true);
    auto o = call(intlogicBitShiftFcn, args(row<int>({1, 2}), row<double>({1, 0.5})));
    EXPECT_EQ(o.error, "ORVANE:bitshift:inputsMustBeIntegers");
    auto d = call(intlogicBitShiftFcn, args(row<double>({-1}), row<double>({1})));
    EXPECT_EQ(d.error, "ORVANE:bitshift:outOfRange");
}

}  // namespace
