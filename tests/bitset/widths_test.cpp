// bitset on integer data at the edges of each width and sign: the sign bit
// and the full width of every data class through every position class and
// every value class, in every calling form; values read at their own width
// and precision; absent values read as one true; and signed and unsigned data
// of one width giving the same bit patterns.
#include "byclass_model.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using namespace bitset_model;
using testing_support::Record;

// f(TypeTag<A>) for every data class, 8- and 16-bit unsigned and int16 first.
template <class F>
void forEachDataClass(F&& f) {
    // The same callable f is passed as an lvalue on every turn, so a test's lambda keeps its
    // captured state, such as its random generator, from one data class to the next.
    for (kaClassID cls : {kaUINT8_CLASS, kaINT16_CLASS, kaUINT16_CLASS, kaINT8_CLASS, kaINT32_CLASS, kaUINT32_CLASS,
                          kaINT64_CLASS, kaUINT64_CLASS})
        withDataClass(cls, f);
}

// ---- sign bit and width, for every position and value class ---------------

struct Edge {
    const char* name;
    kaClassID data;
    // A uint64 element above 2^63 - 1 doesn't fit here, so it is given by its bit pattern: -1
    // stands for 2^64 - 1.
    long long a;  // the data element, written in the data class
    // Counted from 1, so position p selects the mask 2^(p - 1). Position 9 on int16 data is 256,
    // which turns 5 into 261.
    int position;
    bool value;
    // Converted to the data class before comparing, so a uint64 result of 2^63 is written as
    // LLONG_MIN and 2^64 - 1 as -1.
    long long want;  // read back in the data class
};

// Each result is the element OR the mask when setting, or AND its complement when clearing. For
// int8 position 8 the mask is 0x80: 0 becomes 0x80, read as -128, and -1 (0xFF) becomes 0x7F,
// which is 127. Some rows change nothing, such as setting a bit already set, so a kernel that
// toggled the bit would fail on them.
const Edge kEdges[] = {
    {"int8 position 8 set on 0", kaINT8_CLASS, 0, 8, true, -128},
    {"int8 position 8 cleared on -1", kaINT8_CLASS, -1, 8, false, 127},
    {"uint8 bit 8 cleared on 255", kaUINT8_CLASS, 255, 8, false, 127},
    {"uint8 bit 8 set on 0", kaUINT8_CLASS, 0, 8, true, 128},
    {"int16 position 16 set on 0", kaINT16_CLASS, 0, 16, true, -32768},
    {"int16 position 16 cleared on -1", kaINT16_CLASS, -1, 16, false, 32767},
    {"uint16 bit 1 cleared on 65535", kaUINT16_CLASS, 65535, 1, false, 65534},
    {"int32 position 32 set on 0", kaINT32_CLASS, 0, 32, true, INT_MIN},
    {"int32 position 32 cleared on -1", kaINT32_CLASS, -1, 32, false, INT_MAX},
    {"uint32 position 32 set on 0", kaUINT32_CLASS, 0, 32, true, 2147483648LL},
    {"uint32 position 32 cleared on 4294967295", kaUINT32_CLASS, 4294967295LL, 32, false, 2147483647LL},
    {"uint32 position 1 cleared on 4294967295", kaUINT32_CLASS, 4294967295LL, 1, false, 4294967294LL},
    {"int32 position 32 set on INT_MAX", kaINT32_CLASS, INT_MAX, 32, true, -1},
    {"int32 position 32 cleared on INT_MIN", kaINT32_CLASS, INT_MIN, 32, false, 0},
    {"int32 position 31 cleared on -1", kaINT32_CLASS, -1, 31, false, -1 - (1LL << 30)},
    {"int64 position 64 set on 0", kaINT64_CLASS, 0, 64, true, LLONG_MIN},
    {"int64 position 64 cleared on 0", kaINT64_CLASS, 0, 64, false, 0},
    {"int64 position 64 set on -1", kaINT64_CLASS, -1, 64, true, -1},
    {"int64 position 64 cleared on -1", kaINT64_CLASS, -1, 64, false, LLONG_MAX},
    {"int64 position 64 set on INT64_MAX", kaINT64_CLASS, LLONG_MAX, 64, true, -1},
    {"int64 position 64 cleared on INT64_MAX", kaINT64_CLASS, LLONG_MAX, 64, false, LLONG_MAX},
    {"int64 position 64 set on INT64_MIN", kaINT64_CLASS, LLONG_MIN, 64, true, LLONG_MIN},
    {"int64 position 64 cleared on INT64_MIN", kaINT64_CLASS, LLONG_MIN, 64, false, 0},
    {"int64 position 33 cleared on -1", kaINT64_CLASS, -1, 33, false, -1 - (1LL << 32)},
    {"uint64 position 64 set on 0", kaUINT64_CLASS, 0, 64, true, LLONG_MIN},  // 2^63 as its bit pattern
    {"uint64 position 41 set on 0", kaUINT64_CLASS, 0, 41, true, 1LL << 40},
    {"uint64 position 64 cleared on 2^64 - 1", kaUINT64_CLASS, -1, 64, false, LLONG_MAX},
    {"uint64 position 64 set on 2^63 - 1", kaUINT64_CLASS, LLONG_MAX, 64, true, -1},  // 2^64 - 1
    {"uint64 position 1 cleared on 2^64 - 1", kaUINT64_CLASS, -1, 1, false, -2},
    {"uint64 position 33 set on 2^32 - 1", kaUINT64_CLASS, 4294967295LL, 33, true, 8589934591LL},
    {"uint8 position 1 cleared on 255", kaUINT8_CLASS, 255, 1, false, 254},
    {"uint8 position 1 set on 255", kaUINT8_CLASS, 255, 1, true, 255},
    {"uint8 position 1 cleared on 0", kaUINT8_CLASS, 0, 1, false, 0},
    {"int16 position 16 cleared on -32768", kaINT16_CLASS, -32768, 16, false, 0},
    {"int16 position 16 set on -32768", kaINT16_CLASS, -32768, 16, true, -32768},
    {"int16 position 1 set on 0", kaINT16_CLASS, 0, 1, true, 1},
    {"int16 position 1 cleared on -32767", kaINT16_CLASS, -32767, 1, false, -32768},
    {"int16 position 1 cleared on 32767", kaINT16_CLASS, 32767, 1, false, 32766},
    {"int16 position 2 set on 5", kaINT16_CLASS, 5, 2, true, 7},
    {"int16 position 9 set on 5", kaINT16_CLASS, 5, 9, true, 261},
    {"uint16 position 16 set on 0", kaUINT16_CLASS, 0, 16, true, 32768},
    {"uint16 position 16 cleared on 65535", kaUINT16_CLASS, 65535, 16, false, 32767},
    {"uint16 position 1 set on 5", kaUINT16_CLASS, 5, 1, true, 5},
    {"uint16 position 1 cleared on 5", kaUINT16_CLASS, 5, 1, false, 4},
    {"uint16 position 9 set on 65279", kaUINT16_CLASS, 65279, 9, true, 65535},
};

// Each edge at two lengths, with the position in every position class,
// scalar or in an array, and the value absent (true only), scalar or in an
// array of every value class (a true logical value as the byte 1 and 2).
TEST(BitsetWidths, SignBitAndFullWidthInEveryClassAndForm) {
    for (const Edge& e : kEdges) {
        withDataClass(e.data, [&]<class A>(bitfcns::TypeTag<A>) {
            // The conversion keeps the low bits of the data width, so LLONG_MIN becomes 2^63 when
            // A is the uint64 type.
            const A want = static_cast<A>(e.want);
            // In 128-bit steps, 37 leaves a remainder at every lane width (5 elements over for 8-
            // and 16-bit data, 1 for 32- and 64-bit data), while 40 divides evenly except for
            // 8-bit data, where 8 are left.
            for (std::size_t n : {37, 40}) {
                // Every element holds the same value, so one expected result serves the whole
                // output and a wrong element can only come from its place in the array.
                const Record a = filled(e.data, n, e.a);
                for (kaClassID bitClass : kPositionClasses)
                    for (bool scalarBit : {true, false}) {
                        // The array's length and the position stride passed in run must agree: one
                        // element goes with stride 0, n elements with stride 1.
                        const Record bit = filled(bitClass, scalarBit ? 1 : n, e.position);
                        // A failed ASSERT in here returns from this lambda only, so the loops
                        // around it go on to the remaining combinations.
                        auto run = [&](const kaArray_tag* v, bool arrayV, const std::string& values) {
                            std::vector<A> out(n);
                            ASSERT_EQ(runByClass<A>(out.data(), static_cast<const A*>(a->data), bit.get(), v, 1,
                                                    scalarBit ? 0 : 1, arrayV ? 1 : 0, n),
                                      "");
                            // The unary plus promotes 8-bit elements to int, so that a failure
                            // prints numbers instead of characters.
                            for (std::size_t i = 0; i < n; ++i)
                                ASSERT_EQ(+out[i], +want) << e.name << ", " << className(bitClass)
                                                          << (scalarBit ? " scalar" : " array") << " position, "
                                                          << values << ", n " << n << ", element " << i;
                        };
                        // A null value array means true, so an edge that clears its bit can't be
                        // expressed this way and is left out.
                        if (e.value) run(nullptr, false, "no values");
                        for (kaClassID valueClass : kValueClasses)
                            for (int truthy : {1, 2}) {
                                // The byte 2 is tried for logical values alone, to show that a
                                // nonzero byte other than 1 also counts as true. For an edge that
                                // clears, the stored value is 0 in both rounds.
                                if (truthy == 2 && valueClass != kaLOGICAL_CLASS) continue;
                                for (bool arrayV : {false, true}) {
                                    const Record v = filled(valueClass, arrayV ? n : 1, e.value ? truthy : 0);
                                    run(v.get(), arrayV,
                                        className(valueClass) + (arrayV ? " array" : " scalar") + " value " +
                                            std::to_string(e.value ? truthy : 0));
                                }
                            }
                    }
            }
        });
    }
}

// ---- values at their own width and precision --------------------------------

struct ValueCase {
    const char* name;
    kaClassID cls;
    // Held as a double because the table mixes integers, fractions, NaN and infinities. The large
    // entries are powers of two, up to a sign, and so are exact; 1e-40 is still nonzero after
    // rounding to single.
    double value;  // stored in the value's class
    bool truth;
};

// Many of these rows fail if a value is narrowed before it is tested: 256 has a zero low byte,
// 65536 a zero low half and 2^32 a zero low word, yet all are true. Converting 0.5 to an integer
// would likewise lose it. NaN is true because it compares unequal to zero, and -0.0 is false
// although its sign bit is set.
const ValueCase kValueCases[] = {
    {"uint16 256", kaUINT16_CLASS, 256, true},
    {"int16 -32768", kaINT16_CLASS, -32768, true},
    {"uint32 65536", kaUINT32_CLASS, 65536, true},
    {"int32 65536", kaINT32_CLASS, 65536, true},
    {"uint64 2^32", kaUINT64_CLASS, 4294967296.0, true},
    {"int64 2^32", kaINT64_CLASS, 4294967296.0, true},
    {"int64 -2^63", kaINT64_CLASS, -9223372036854775808.0, true},
    {"int8 -128", kaINT8_CLASS, -128, true},
    {"int8 -1", kaINT8_CLASS, -1, true},
    {"logical byte 2", kaLOGICAL_CLASS, 2, true},
    {"logical byte 0", kaLOGICAL_CLASS, 0, false},
    {"single NaN", kaSINGLE_CLASS, NAN, true},
    {"single +infinity", kaSINGLE_CLASS, INFINITY, true},
    {"single -infinity", kaSINGLE_CLASS, -INFINITY, true},
    {"single subnormal 1e-40", kaSINGLE_CLASS, 1e-40, true},
    {"single 0.5", kaSINGLE_CLASS, 0.5, true},
    {"single -0.0", kaSINGLE_CLASS, -0.0, false},
    {"single +0.0", kaSINGLE_CLASS, 0.0, false},
    {"double NaN", kaDOUBLE_CLASS, NAN, true},
    {"double -infinity", kaDOUBLE_CLASS, -INFINITY, true},
    {"double smallest subnormal", kaDOUBLE_CLASS, std::numeric_limits<double>::denorm_min(), true},
    {"double 0.5", kaDOUBLE_CLASS, 0.5, true},
    {"double -0.0", kaDOUBLE_CLASS, -0.0, false},
};

// Every value case, scalar and in an array, with a scalar and an array
// position at the top bit, on random data of each class.
TEST(BitsetWidths, ValuesTestedAtTheirOwnWidth) {
    std::mt19937_64 rng(17);
    // An odd count leaves a remainder after 128-bit steps at every data width, for instance 41 = 2
    // * 16 + 9 for 8-bit data and 20 * 2 + 1 for 64-bit data.
    const std::size_t n = 41;
    forEachDataClass([&]<class A>(bitfcns::TypeTag<A>) {
        constexpr int width = sizeof(A) * 8;
        const kaClassID data = bitfcns::classIdOf<A>();
        Record a(kastandin::newArray(data, {1, n}));
        A* ad = static_cast<A*>(a->data);
        // The conversion keeps the low bits of each 64-bit draw, so every bit pattern of the data
        // class can occur, the sign bit included.
        for (std::size_t i = 0; i < n; ++i) ad[i] = static_cast<A>(rng());
        for (const ValueCase& c : kValueCases)
            for (bool scalarBit : {true, false})
                for (bool arrayV : {false, true}) {
                    // The position equals the data width, at most 64, so int8 can hold it for
                    // every data class.
                    const Record bit = filled(kaINT8_CLASS, scalarBit ? 1 : n, width);
                    const Record v = filled(c.cls, arrayV ? n : 1, c.value);
                    std::vector<A> out(n);
                    ASSERT_EQ(runByClass<A>(out.data(), ad, bit.get(), v.get(), 1, scalarBit ? 0 : 1,
                                            arrayV ? 1 : 0, n),
                              "");
                    // The elements are random, so each has its own expected result; ad is read
                    // again here, which works because the output went to a separate buffer.
                    for (std::size_t i = 0; i < n; ++i)
                        ASSERT_EQ(+out[i], +reference::setBitOf<A>(ad[i], width, c.truth))
                            << className(data) << " data, " << c.name << (arrayV ? " array" : " scalar")
                            << ", " << (scalarBit ? "scalar" : "array") << " position, element " << i;
                }
    });
}

// ---- absent values -------------------------------------------------------------

// Without values every position is set, read as one true at stride 0 even
// when the caller passes a value stride of 1.
TEST(BitsetWidths, AbsentValuesAreOneTrueWhateverTheStride) {
    std::mt19937_64 rng(29);
    const std::size_t n = 50;
    forEachDataClass([&]<class A>(bitfcns::TypeTag<A>) {
        constexpr unsigned width = sizeof(A) * 8;
        std::vector<A> a(n);
        for (A& x : a) x = static_cast<A>(rng());
        for (bool scalarBit : {true, false}) {
            Record bit(kastandin::newArray(kaUINT16_CLASS, {1, scalarBit ? 1 : n}));
            for (std::size_t i = 0; i < kastandin::numel(bit.get()); ++i)
                store(bit.get(), i, randomPosition(rng, width));
            std::vector<A> out(n);
            // The null value array comes with a value stride of 1, the last argument before n.
            // Following that stride would step past the single true that stands in for the values.
            ASSERT_EQ(runByClass<A>(out.data(), a.data(), bit.get(), nullptr, 1, scalarBit ? 0 : 1, 1, n), "");
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(+out[i], +reference::setBitOf<A>(a[i], positionAt(bit.get(), scalarBit ? 0 : i), true))
                    << className(bitfcns::classIdOf<A>()) << (scalarBit ? ", scalar" : ", array")
                    << " position, element " << i;
        }
    });
}

// ---- signed and unsigned twins -------------------------------------------------

// The output bit patterns of data class A on the given operands.
template <class A>
std::vector<std::uint64_t> patternsOf(const std::vector<std::uint64_t>& bits, const kaArray_tag* pos,
                                      const kaArray_tag* v, bool scalarA, bool scalarBit, bool arrayV,
                                      std::size_t n) {
    std::vector<A> a(bits.size());
    // Narrowing keeps the low bits, so the signed and the unsigned instantiation start from
    // identical patterns: 0xFF is -1 in one and 255 in the other.
    for (std::size_t i = 0; i < bits.size(); ++i) a[i] = static_cast<A>(bits[i]);
    std::vector<A> out(n);
    // EXPECT is used because ASSERT needs a function returning void, and this one returns the
    // patterns.
    EXPECT_EQ(runByClass<A>(out.data(), a.data(), pos, v, scalarA ? 0 : 1, scalarBit ? 0 : 1, arrayV ? 1 : 0, n),
              "");
    std::vector<std::uint64_t> patterns(n);
    // Going through the unsigned type first prevents sign extension. An int8 -128 gives 0x80,
    // equal to the uint8 result, where widening it directly would fill the upper 56 bits with
    // ones.
    for (std::size_t i = 0; i < n; ++i) patterns[i] = static_cast<std::make_unsigned_t<A>>(out[i]);
    return patterns;
}

// For equal input bits, signed and unsigned data of one width give equal
// output bits: every position class with every value class and absent
// values, scalar or array A, positions and values.
template <class S>
void twinsAgree(std::mt19937_64& rng, std::size_t n) {
    using U = std::make_unsigned_t<S>;
    constexpr unsigned width = sizeof(S) * 8;
    std::vector<std::optional<kaClassID>> valueClasses(kValueClasses.begin(), kValueClasses.end());
    // The empty optional adds the round without values to the same loops.
    valueClasses.push_back(std::nullopt);
    for (kaClassID bitClass : kPositionClasses)
        for (const auto& valueClass : valueClasses)
            for (bool scalarA : {false, true})
                for (bool scalarBit : {false, true})
                    for (bool arrayV : {false, true}) {
                        // Absent values have no array form, so this combination would only repeat
                        // the scalar one.
                        if (!valueClass && arrayV) continue;
                        // With no array among the operands the output has a single element; one
                        // array operand is enough to make it n.
                        const std::size_t count = scalarA && scalarBit && !arrayV ? 1 : n;
                        std::vector<std::uint64_t> bits(scalarA ? 1 : count);
                        // The operands are drawn once and shared by both twins below. Drawing them
                        // separately would compare results of different inputs.
                        for (auto& b : bits) b = rng();
                        Record pos(kastandin::newArray(bitClass, {1, scalarBit ? 1 : count}));
                        for (std::size_t i = 0; i < kastandin::numel(pos.get()); ++i)
                            store(pos.get(), i, randomPosition(rng, width));
                        Record v;
                        if (valueClass) {
                            // When valueClass is empty, v stays null and its get() passes on the
                            // absent form.
                            v.reset(kastandin::newArray(*valueClass, {1, arrayV ? count : 1}));
                            for (std::size_t i = 0; i < kastandin::numel(v.get()); ++i)
                                storeRandomValue(v.get(), i, rng);
                        }
                        EXPECT_EQ(patternsOf<S>(bits, pos.get(), v.get(), scalarA, scalarBit, arrayV, count),
                                  patternsOf<U>(bits, pos.get(), v.get(), scalarA, scalarBit, arrayV, count))
                            << width << "-bit data, " << className(bitClass) << " positions, "
                            << (valueClass ? className(*valueClass) : std::string("no")) << " values"
                            << (scalarA ? ", scalar A" : "") << (scalarBit ? ", scalar position" : "")
                            << (arrayV ? ", array V" : "");
                    }
}

TEST(BitsetWidths, SignedAndUnsignedTwinsGiveTheSameBits) {
    std::mt19937_64 rng(6464);
    // One generator runs through all the calls, so the second round for int and long gets fresh
    // operands as well as a longer length. Only the signed type is named, since twinsAgree derives
    // its unsigned twin.
    twinsAgree<int>(rng, 50);
    twinsAgree<long>(rng, 50);
    twinsAgree<signed char>(rng, 200);
    twinsAgree<short>(rng, 200);
    twinsAgree<int>(rng, 200);
    twinsAgree<long>(rng, 200);
}

}  // namespace
