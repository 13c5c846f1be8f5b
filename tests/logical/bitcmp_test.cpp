// bitcmp: integer and double paths, checks, and the parallel threshold.
#include "logical/bitcmp.hpp"
#include "reference/arithmetic.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace testing_support;

namespace {

// One scalar and its complement within the assumed type. NaN can stand for the error because the
// complement of a whole number is never NaN.
struct DoubleCase {
    const char* name;
    const char16_t* type;  // nullptr: no type name
    double x;
    double expected;  // NaN: "outOfRange"
};

// The complement is -x - 1 for a signed type and 2^w - 1 - x for an unsigned one: int8 5 gives -6,
// uint8 0 gives 255. In 64 bits the exact result may need rounding to a double: uint64 0 gives
// 2^64 - 1, which is returned as 2^64.
TEST(Bitcmp, DoubleValuesWithinTheAssumedType) {
    const DoubleCase cases[] = {
        {"uint64 0", nullptr, 0, 18446744073709551616.0},
        {"uint64 largest double", nullptr, 18446744073709549568.0, 2047},
        {"uint64 2^63", nullptr, 9223372036854775808.0, 9223372036854775808.0},
        {"uint64 2^64", nullptr, 18446744073709551616.0, kNaN},
        {"uint64 -1", nullptr, -1, kNaN},
        {"int8 5", u"int8", 5, -6},
        {"int8 -128", u"int8", -128, 127},
        {"int8 127", u"int8", 127, -128},
        {"int8 128", u"int8", 128, kNaN},
        {"uint8 0", u"uint8", 0, 255},
        {"uint8 255", u"uint8", 255, 0},
        {"uint8 -0", u"uint8", -0.0, 255},
        {"int16", u"int16", 1000, -1001},
        {"uint16", u"uint16", 1, 65534},
        {"int32 min", u"int32", -2147483648.0, 2147483647.0},
        {"uint32", u"uint32", 0, 4294967295.0},
        {"int64 min", u"int64", -9223372036854775808.0, 9223372036854775808.0},
        {"int64 2^63", u"int64", 9223372036854775808.0, kNaN},
        {"int64 -1", u"int64", -1, 0},
        {"half", u"uint8", 0.5, kNaN},
        {"NaN", u"uint8", kNaN, kNaN},
        {"Inf", nullptr, kInf, kNaN},
        {"-Inf", u"int64", -kInf, kNaN},
    };
    for (const auto& c : cases) {
        auto a = scalar<double>(c.x);
        auto t = c.type ? text(c.type) : Record{};
        auto o = c.type ? call(intlogicBitCmpFcn, args(a, t)) : call(intlogicBitCmpFcn, args(a));
        // Only NaN differs from itself. This has to come before the value check, since NaN equals
        // nothing and an error leaves no result to read.
        if (c.expected != c.expected) {
            EXPECT_EQ(o.error, "ORVANE:bitcmp:outOfRange") << c.name;
            continue;
        }
        ASSERT_TRUE(o.ok()) << c.name << ": " << o.error;
        EXPECT_EQ(o.out->classId, kaDOUBLE_CLASS) << c.name;
        EXPECT_EQ(values<double>(o.out.get())[0], c.expected) << c.name;
    }
}

// Runs bitcmp on a row of 1002 values of class T and compares each element with the reference.
// With reusable set the output must share the input's storage, otherwise it must have its own. A
// failed ASSERT ends only this call, so the caller still goes on to the next class.
template <class T>
void checkIntegerComplement(bool reusable) {
    std::vector<T> v;
    // The product wraps modulo 2^32 and the cast keeps the low bits of T: i = 1 gives 177 for an
    // 8-bit unsigned class. In the 64-bit classes these values stay below 2^32, so only the limits
    // added next reach the upper half.
    for (int i = 0; i < 1000; ++i) v.push_back(static_cast<T>(i * 2654435761u));
    v.push_back(std::numeric_limits<T>::min());
    v.push_back(std::numeric_limits<T>::max());
    auto a = row<T>(v);
    if (reusable) kastandin::setFlags(a.get(), kaFlagStorageReusable);
    auto o = call(intlogicBitCmpFcn, args(a), 0);
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(o.out->classId, bitfcns::classIdOf<T>());
    const auto got = values<T>(o.out.get());
    // The expected values come from v and not from a, because a reusable input has been
    // overwritten with the result by now.
    for (std::size_t i = 0; i < v.size(); ++i)
        ASSERT_EQ(got[i], reference::complementOf(v[i])) << i;
    if (reusable) EXPECT_EQ(o.out->data, a->data) << "shared copy writes in place";
    else EXPECT_NE(o.out->data, a->data);
}

TEST(Bitcmp, IntegerArraysOfEveryClassInPlaceOrNot) {
    for (bool reusable : {false, true})
        forEachIntegerType([&](auto t) { checkIntegerComplement<typename decltype(t)::type>(reusable); });
}

TEST(Bitcmp, ScalarReusableInputIsSharedAndEmptyIsEmpty) {
    auto a = scalar<unsigned char>(5);
    kastandin::setFlags(a.get(), kaFlagStorageReusable);
    auto o = call(intlogicBitCmpFcn, args(a));
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.out->data, a->data);
    auto e = make<double>({0, 4});
    auto o2 = call(intlogicBitCmpFcn, args(e));
    ASSERT_TRUE(o2.ok());
    EXPECT_EQ(kastandin::dimsOf(o2.out.get()), (std::vector<std::uint64_t>{0, 4}));
}

// The two lengths lie on either side of the switch to the parallel path: one below it must launch
// nothing, the threshold itself exactly one launch. The launch counter runs on between calls, so
// only its difference counts.
TEST(Bitcmp, ThresholdPairMatchesTheReference) {
    constexpr std::size_t from = bitfcns::kBitcmpDoubleParallelFrom;
    for (std::size_t n : {from - 1, from}) {
        std::vector<double> v(n);
        // Yields whole numbers from -32768 to 32767, so each is valid as int16: i = 1 gives 40503
        // - 32768 = 7735, whose complement is -7736.
        for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>((i * 40503u) % 65536u) - 32768.0;
        auto a = row<double>(v);
        const long launches = kastandin::parallelLaunches();
        auto o = call(intlogicBitCmpFcn, args(a, text(u"int16")));
        ASSERT_TRUE(o.ok()) << o.error;
        EXPECT_EQ(kastandin::parallelLaunches() - launches, n >= from ? 1 : 0) << n;
        const auto got = values<double>(o.out.get());
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(got[i], -v[i] - 1.0) << i;
    }
}

}  // namespace
