// bitshift on integer data: every pair of data class and shift class, with
// shift values in and around every region, as a scalar shift and as an
// array of shifts, against the reference model.
#include "support/bitshift_model.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <tuple>

using namespace testing_support;

namespace {

// The data classes are the eight integer types only. Crossed with the ten shift classes below,
// they give 80 test instances.
constexpr std::int32_t kDataClasses[] = {kaINT8_CLASS,  kaUINT8_CLASS,  kaINT16_CLASS, kaUINT16_CLASS,
                                         kaINT32_CLASS, kaUINT32_CLASS, kaINT64_CLASS, kaUINT64_CLASS};
constexpr std::int32_t kShiftClasses[] = {kaDOUBLE_CLASS, kaSINGLE_CLASS, kaINT8_CLASS,  kaUINT8_CLASS,
                                          kaINT16_CLASS,  kaUINT16_CLASS, kaINT32_CLASS, kaUINT32_CLASS,
                                          kaINT64_CLASS,  kaUINT64_CLASS};

// A shift value of class N with what it should do.
template <class N>
struct ShiftCase {
    // Shown in the trace of a failing check, so the report tells which shift was in use.
    std::string name;
    N value;
    bool valid;  // a finite whole number
};

// The region boundaries of width w, the extremes of N, and for single and
// double the values that must be refused; each kept only where N holds it.
template <class N>
std::vector<ShiftCase<N>> shiftCases(int w) {
    using L = std::numeric_limits<N>;
    std::vector<ShiftCase<N>> cases;
    // Takes the value as long double so that it can be tested against N before the cast. This
    // relies on a long double that holds every 64-bit integer exactly.
    auto add = [&](const std::string& name, long double v) {
        if constexpr (std::is_floating_point_v<N>) {
            // A value that changes on the way to N and back is dropped, so the value tested is the
            // one its name states.
            if (static_cast<long double>(static_cast<N>(v)) != v) return;
        } else {
            // This drops negative shifts for unsigned N, and also values beyond a narrow type's
            // limits, which a cast would silently change into another shift.
            if (v < static_cast<long double>(L::min()) || v > static_cast<long double>(L::max())) return;
        }
        cases.push_back({name, static_cast<N>(v), true});
    };
    add("0", 0);
    add("1", 1);
    add("-1", -1);
    // For w = 8 this gives 6, 7, 8 and 9 and their negatives. The step from w - 1 to w matters
    // most: 7 still keeps one bit of an int8, while 8 moves all of them out. The name "w1" stands
    // for w + 1.
    for (int d : {-2, -1, 0, 1}) {
        const std::string up = std::to_string(d), down = std::to_string(-d);
        add("w" + up, w + d);
        add("-w" + down, -(w + d));
    }
    // lowest() is used because min() of a floating type is its smallest positive normal value, not
    // its most negative one.
    add("min", static_cast<long double>(L::lowest()));
    add("max", static_cast<long double>(L::max()));
    if constexpr (std::is_floating_point_v<N>) {
        // Negative zero is a whole number, so it must be accepted and shift by nothing.
        cases.push_back({"-0.0", N(-0.0), true});
        add("1e300", 1e300L);
        add("-1e300", -1e300L);
        add("-3e38", -3e38L);
        add("31", 31);
        add("-31", -31);
        // The refused values are pushed directly, since add marks whatever it keeps as valid. 2.5
        // and -0.5 are exact in both single and double, so either class sees the same fraction.
        cases.push_back({"NaN", L::quiet_NaN(), false});
        cases.push_back({"Inf", L::infinity(), false});
        cases.push_back({"-Inf", -L::infinity(), false});
        cases.push_back({"2.5", N(2.5), false});
        cases.push_back({"-0.5", N(-0.5), false});
    } else if constexpr (std::is_signed_v<N>) {
        // The lowest value of a signed type has no positive counterpart in that type: -128 cannot
        // be negated within int8, while -127 can. Testing both catches a right shift that negates
        // its count too early.
        add("min+1", static_cast<long double>(L::min()) + 1);
    }
    return cases;
}

using ClassPair = std::tuple<std::int32_t, std::int32_t>;

class BitshiftRegions : public ::testing::TestWithParam<ClassPair> {
protected:
    // Sends each shift through four calls: scalar shift on offset data, scalar shift on aligned
    // data, an array repeating the shift, and scalar data against that array. All must agree with
    // the model or all must refuse. The valid shifts are then combined into one mixed call.
    template <class A, class N>
    void run() {
        constexpr int w = sizeof(A) * 8;
        const std::vector<A> data = bitshift_model::sampleData<A>(41, w * 31 + sizeof(N));
        // Misaligned by one element against the new output, so the one-count
        // kernels run their scalar form; aligned, their vector form.
        auto a = row<A>(data, 1);
        auto aligned = row<A>(data);
        std::vector<N> validShifts;
        for (const auto& c : shiftCases<N>(w)) {
            SCOPED_TRACE("shift " + c.name);
            auto s = scalar<N>(c.value);
            // Repeating one shift lets the array kernel be held to the same expected values as the
            // scalar one.
            auto sArray = row<N>(std::vector<N>(data.size(), c.value));
            auto byScalar = call(intlogicBitShiftFcn, args(a, s));
            auto byScalarAligned = call(intlogicBitShiftFcn, args(aligned, s));
            auto byArray = call(intlogicBitShiftFcn, args(a, sArray));
            auto scalarA = call(intlogicBitShiftFcn, args(scalar<A>(data[0]), sArray));
            // A refused shift must not reach validShifts, because a single one would make the
            // whole mixed call below fail.
            if (!c.valid) {
                EXPECT_EQ(byScalar.error, "ORVANE:bitshift:inputsMustBeIntegers");
                EXPECT_EQ(byScalarAligned.error, "ORVANE:bitshift:inputsMustBeIntegers");
                EXPECT_EQ(byArray.error, "ORVANE:bitshift:inputsMustBeIntegers");
                EXPECT_EQ(scalarA.error, "ORVANE:bitshift:inputsMustBeIntegers");
                continue;
            }
            validShifts.push_back(c.value);
            // Fatal checks, because the code below reads through the outputs.
            ASSERT_TRUE(byScalar.ok()) << byScalar.error;
            ASSERT_TRUE(byScalarAligned.ok()) << byScalarAligned.error;
            ASSERT_TRUE(byArray.ok()) << byArray.error;
            ASSERT_TRUE(scalarA.ok()) << scalarA.error;
            // The result takes the class of the data, whatever the class of the shift.
            EXPECT_EQ(byScalar.out->classId, bitfcns::classIdOf<A>());
            const auto gotScalar = values<A>(byScalar.out.get());
            const auto gotAligned = values<A>(byScalarAligned.out.get());
            const auto gotArray = values<A>(byArray.out.get());
            const auto gotScalarA = values<A>(scalarA.out.get());
            const A expected0 = reference::shiftOf<A>(data[0], c.value);
            for (std::size_t i = 0; i < data.size(); ++i) {
                const A expected = reference::shiftOf<A>(data[i], c.value);
                // The unary plus promotes the char types to int, so a failure prints a number and
                // not a character.
                EXPECT_EQ(gotScalar[i], expected) << "scalar shift, element " << +data[i];
                EXPECT_EQ(gotAligned[i], expected) << "scalar shift, aligned, element " << +data[i];
                EXPECT_EQ(gotArray[i], expected) << "array of shifts, element " << +data[i];
                EXPECT_EQ(gotScalarA[i], expected0) << "scalar data";
            }
        }
        // Every valid shift against every data value in one array call.
        std::vector<A> mixedData;
        std::vector<N> mixedShifts;
        for (A x : data)
            for (N s : validShifts) {
                // The shifts change from one element to the next, so one call holds shifts of
                // several regions side by side. A kernel that chose the region once for a whole
                // block of elements would fail here, though it passes the uniform arrays above.
                mixedData.push_back(x);
                mixedShifts.push_back(s);
            }
        auto ma = row<A>(mixedData);
        // The shifts start one element off while the data does not, so the two inputs differ in
        // alignment.
        auto ms = row<N>(mixedShifts, 1);
        auto mixed = call(intlogicBitShiftFcn, args(ma, ms));
        ASSERT_TRUE(mixed.ok()) << mixed.error;
        const auto got = values<A>(mixed.out.get());
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], reference::shiftOf<A>(mixedData[i], mixedShifts[i]))
                << +mixedData[i] << " by " << +mixedShifts[i];
    }
};

// The class ids are known only at run time; the visitor calls the lambda with tag objects whose
// nested types select the matching instance of run.
TEST_P(BitshiftRegions, MatchesTheModel) {
    const auto [aCls, nCls] = GetParam();
    bitshift_model::visitShiftPair(aCls, nCls, [&](auto ta, auto tn) {
        run<typename decltype(ta)::type, typename decltype(tn)::type>();
    });
}

INSTANTIATE_TEST_SUITE_P(AllPairs, BitshiftRegions,
                         ::testing::Combine(::testing::ValuesIn(kDataClasses), ::testing::ValuesIn(kShiftClasses)),
                         [](const ::testing::TestParamInfo<ClassPair>& info) {
                             // GoogleTest needs each generated name to be unique and made of
                             // letters, digits and underscores, so the two class names are joined
                             // with "_by_".
                             return kastandin::className(static_cast<kaClassID>(std::get<0>(info.param))) + "_by_" +
                                    kastandin::className(static_cast<kaClassID>(std::get<1>(info.param)));
                         });

// The worked examples of the element rule, each written out.
struct Example {
    // The values are long double so that one table can hold them for every class, including the
    // largest uint64, which a double would round up to 2^64.
    const char* name;
    std::int32_t aCls;
    long double a;
    std::int32_t nCls;
    long double s;
    long double expected;
};

// The value must lie within T, since the cast does not check it.
template <class T>
Record scalarOfClass(long double v) {
    return scalar<T>(static_cast<T>(v));
}

// Also serves the floating classes, which occur in the table as shifts.
Record scalarOf(std::int32_t cls, long double v) {
    return bitfcns::visitPositionClass(cls, [&](auto t) { return scalarOfClass<typename decltype(t)::type>(v); });
}

// Visits only integer classes, which is enough because the data in the examples is always integer
// and the result has the same class.
long double firstValue(const kaArray_tag* out) {
    return bitfcns::visitIntegerClass(out->classId, [&](auto t) {
        using T = typename decltype(t)::type;
        return static_cast<long double>(values<T>(out)[0]);
    });
}

// Left shifts keep the low bits: int8 -5 is 0xFB, so << 7 leaves just its lowest bit, at the top,
// which reads as -128. A large uint64 shift must count as a left shift and give 0; read as a
// signed -1 it would shift right, and int8 -1 would stay -1.
TEST(BitshiftExamples, ScalarAndArrayShifts) {
    const long double two62 = 4611686018427387904.0L, two63 = 9223372036854775808.0L;
    const long double u64max = 18446744073709551615.0L;
    const Example cases[] = {
        {"int8 -5 << 1", kaINT8_CLASS, -5, kaINT8_CLASS, 1, -10},
        {"int8 -5 << 7", kaINT8_CLASS, -5, kaINT8_CLASS, 7, -128},
        {"int8 -5 << 8", kaINT8_CLASS, -5, kaINT8_CLASS, 8, 0},
        {"int8 -5 << 127", kaINT8_CLASS, -5, kaINT8_CLASS, 127, 0},
        {"int8 -5 >> 1", kaINT8_CLASS, -5, kaINT8_CLASS, -1, -3},
        {"int8 -5 >> 7", kaINT8_CLASS, -5, kaINT8_CLASS, -7, -1},
        {"int8 -5 >> 8", kaINT8_CLASS, -5, kaINT8_CLASS, -8, -1},
        {"int8 -5 >> 128", kaINT8_CLASS, -5, kaINT8_CLASS, -128, -1},
        {"uint8 251 << 1", kaUINT8_CLASS, 251, kaINT8_CLASS, 1, 246},
        {"uint8 251 << 7", kaUINT8_CLASS, 251, kaINT8_CLASS, 7, 128},
        {"uint8 251 >> 7", kaUINT8_CLASS, 251, kaINT8_CLASS, -7, 1},
        {"uint8 251 >> 8", kaUINT8_CLASS, 251, kaINT8_CLASS, -8, 0},
        {"int8 64 << 1", kaINT8_CLASS, 64, kaDOUBLE_CLASS, 1, -128},
        {"int8 -128 << 7", kaINT8_CLASS, -128, kaDOUBLE_CLASS, 7, 0},
        {"int32 1 << 31", kaINT32_CLASS, 1, kaINT32_CLASS, 31, -2147483648.0L},
        {"int32 min >> 31", kaINT32_CLASS, -2147483648.0L, kaINT32_CLASS, -31, -1},
        {"int32 min >> 32", kaINT32_CLASS, -2147483648.0L, kaINT32_CLASS, -32, -1},
        {"int32 max >> 32", kaINT32_CLASS, 2147483647, kaINT32_CLASS, -32, 0},
        {"int8 -5 int32 128", kaINT8_CLASS, -5, kaINT32_CLASS, 128, 0},
        {"int8 -5 uint8 255", kaINT8_CLASS, -5, kaUINT8_CLASS, 255, 0},
        {"int64 2^62 << 1", kaINT64_CLASS, two62, kaINT8_CLASS, 1, -two63},
        {"int64 -1 >> 63", kaINT64_CLASS, -1, kaINT8_CLASS, -63, -1},
        {"uint64 max >> 63", kaUINT64_CLASS, u64max, kaINT8_CLASS, -63, 1},
        {"uint64 max >> 64", kaUINT64_CLASS, u64max, kaINT8_CLASS, -64, 0},
        {"uint64 max << 63", kaUINT64_CLASS, u64max, kaINT8_CLASS, 63, two63},
        {"int16 -2 int64 min", kaINT16_CLASS, -2, kaINT64_CLASS, -two63, -1},
        {"int16 -2 int64 max", kaINT16_CLASS, -2, kaINT64_CLASS, two63 - 1, 0},
        {"int16 -2 uint64 2^63", kaINT16_CLASS, -2, kaUINT64_CLASS, two63, 0},
        {"int16 -2 uint64 max", kaINT16_CLASS, -2, kaUINT64_CLASS, u64max, 0},
        {"int8 uint64 max: no sign fill", kaINT8_CLASS, -1, kaUINT64_CLASS, u64max, 0},
        {"int64 int8 -128: sign fill", kaINT64_CLASS, -9, kaINT8_CLASS, -128, -1},
        {"int32 -7 by -1e300", kaINT32_CLASS, -7, kaDOUBLE_CLASS, -1e300L, -1},
        {"int32 -7 by 1e300", kaINT32_CLASS, -7, kaDOUBLE_CLASS, 1e300L, 0},
        {"int32 -7 by single -3e38", kaINT32_CLASS, -7, kaSINGLE_CLASS, -3e38L, -1},
        {"int32 -7 by -31.0", kaINT32_CLASS, -7, kaDOUBLE_CLASS, -31, -1},
        {"int32 -7 by 31.0", kaINT32_CLASS, -7, kaDOUBLE_CLASS, 31, -2147483648.0L},
        {"uint16 65535 by single -15", kaUINT16_CLASS, 65535, kaSINGLE_CLASS, -15, 1},
        {"uint16 65535 by single -16", kaUINT16_CLASS, 65535, kaSINGLE_CLASS, -16, 0},
        {"int32 s 31 keeps the low bit", kaINT32_CLASS, 3, kaINT32_CLASS, 31, -2147483648.0L},
        {"uint32 s -31 keeps the top bit", kaUINT32_CLASS, 4294967295.0L, kaINT32_CLASS, -31, 1},
        {"uint32 s -32 zeros", kaUINT32_CLASS, 4294967295.0L, kaINT32_CLASS, -32, 0},
        {"uint8 200 << 1", kaUINT8_CLASS, 200, kaUINT8_CLASS, 1, 144},
        {"int8 -1 << 7", kaINT8_CLASS, -1, kaUINT8_CLASS, 7, -128},
        {"int16 min >> 15", kaINT16_CLASS, -32768, kaINT16_CLASS, -15, -1},
        {"uint16 32768 >> 15", kaUINT16_CLASS, 32768, kaINT16_CLASS, -15, 1},
        {"uint64 2^63 >> 63", kaUINT64_CLASS, two63, kaINT16_CLASS, -63, 1},
        {"int64 1 << 63", kaINT64_CLASS, 1, kaUINT16_CLASS, 63, -two63},
    };
    for (const auto& c : cases) {
        auto a = scalarOf(c.aCls, c.a);
        auto s = scalarOf(c.nCls, c.s);
        // Two equal shifts make this operand an array, so the scalar data is spread over it and
        // another kernel than in the scalar call is reached.
        auto sArray = bitfcns::visitPositionClass(c.nCls, [&](auto t) {
            using N = typename decltype(t)::type;
            return row<N>({static_cast<N>(c.s), static_cast<N>(c.s)});
        });
        auto byScalar = call(intlogicBitShiftFcn, args(a, s));
        auto byArray = call(intlogicBitShiftFcn, args(a, sArray));
        ASSERT_TRUE(byScalar.ok() && byArray.ok()) << c.name;
        // Comparing as long double keeps 64-bit results exact, such as 2^63 against its
        // neighbours.
        EXPECT_EQ(firstValue(byScalar.out.get()), c.expected) << c.name << " (scalar shift)";
        EXPECT_EQ(firstValue(byArray.out.get()), c.expected) << c.name << " (array of shifts)";
    }
}

}  // namespace
