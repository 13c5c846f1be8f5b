// bitset's per-class entry: every (position class, value class) pair of every
// data class against the reference model, the four calling forms, the
// thresholds, and the sign and width edges.
#include "bitset/thresholds.hpp"
#include "bitset_byclass_model.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

using namespace bitset_model;
using testing_support::Record;

// These ids are runtime values. The tests below are instantiated once per id and use withDataClass
// to get the matching element type A.
const std::vector<kaClassID> kDataClasses = {kaINT8_CLASS,  kaUINT8_CLASS,  kaINT16_CLASS, kaUINT16_CLASS,
                                             kaINT32_CLASS, kaUINT32_CLASS, kaINT64_CLASS, kaUINT64_CLASS};

// One call's operands: A (scalar or array), positions, values (absent,
// scalar or array), and where the output goes.
struct Shape {
    bool scalarA;
    bool scalarBit;
    // The order matters: describe uses the enumerator as an index into its table of names.
    enum Values { absent, scalarV, arrayV } values;
    // In place means that the output pointer is the data of A itself. It needs an array A, because
    // a scalar A holds one element and the call may write n of them.
    bool inPlace;
};

std::string describe(const Shape& s) {
    static const char* names[] = {"absent", "scalar", "array"};
    return std::string(s.scalarA ? "scalar A" : "array A") + (s.scalarBit ? ", scalar bit" : ", array bit") + ", " +
           names[s.values] + " V" + (s.inPlace ? ", in place" : "");
}

// The output has a single element when no operand is an array, whatever count was asked for. With
// n = 50, scalar A and scalar bit give 1 without values, but 50 once the values are an array.
std::size_t countOf(const Shape& s, std::size_t n) {
    return s.scalarA && s.scalarBit && s.values != Shape::arrayV ? 1 : n;
}

// Builds random valid operands of the shape, runs the per-class entry and
// compares every output element with the model.
template <class A>
void checkPair(kaClassID bitClass, std::optional<kaClassID> valueClass, const Shape& s, std::size_t nWanted,
               std::mt19937_64& rng) {
    // The bit width of A is also the highest valid position, 8 for int8 and 64 for uint64.
    constexpr unsigned width = sizeof(A) * 8;
    const std::size_t n = countOf(s, nWanted);
    const std::size_t nA = s.scalarA ? 1 : n, nBit = s.scalarBit ? 1 : n;
    const std::size_t nV = s.values == Shape::arrayV ? n : 1;
    Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, nA}, kaREAL, rng() % 4));
    Record bit(kastandin::newArray(bitClass, {1, nBit}, kaREAL, rng() % 4));
    Record v;
    // Without a value class the record stays empty, and the null pointer from v.get() is how the
    // call below is told that there are no values.
    if (valueClass) v.reset(kastandin::newArray(*valueClass, {1, nV}, kaREAL, rng() % 4));
    A* ad = static_cast<A*>(a->data);
    // The cast keeps the low bits of the 64-bit random number, so the whole range of A can occur,
    // negative values included.
    for (std::size_t i = 0; i < nA; ++i) ad[i] = static_cast<A>(rng());
    for (std::size_t i = 0; i < nBit; ++i) store(bit.get(), i, randomPosition(rng, width));
    for (std::size_t i = 0; v && i < nV; ++i) storeRandomValue(v.get(), i, rng);

    // The expected results must be worked out before the call. With an in-place shape the call
    // overwrites the data they are computed from. A scalar operand is read at index 0 for all n
    // elements.
    std::vector<A> want(n);
    for (std::size_t i = 0; i < n; ++i)
        want[i] = reference::setBitOf<A>(ad[s.scalarA ? 0 : i], positionAt(bit.get(), s.scalarBit ? 0 : i),
                              v ? truthAt(v.get(), s.values == Shape::arrayV ? i : 0) : true);

    // Four spare elements leave room for the random start of 0 to 3 elements: even at offset 3,
    // the n outputs end inside the buffer.
    std::vector<A> buffer(n + 4);
    A* out = s.inPlace ? ad : buffer.data() + rng() % 4;
    // The three flags after the records act as steps for A, positions and values: 0 keeps reading
    // the same element, 1 moves along with the output. They have to agree with the sizes allocated
    // above, or the call would read past a one-element operand.
    const std::string err = runByClass<A>(out, ad, bit.get(), v.get(), s.scalarA ? 0 : 1, s.scalarBit ? 0 : 1,
                                          s.values == Shape::arrayV ? 1 : 0, n);
    const std::string what = className(bitfcns::classIdOf<A>()) + " data, " + className(bitClass) + " bit, " +
                             (valueClass ? className(*valueClass) : std::string("no")) + " values, " + describe(s) +
                             ", n " + std::to_string(n);
    // A fatal failure leaves checkPair but not its caller, so the loops over pairs and shapes
    // carry on with the next combination.
    ASSERT_EQ(err, "") << what;
    // The unary plus promotes the 8-bit classes to int, so that a failure prints numbers instead
    // of characters.
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(+out[i], +want[i]) << what << ", element " << i;
}

// The loops span 2 x 2 x 3 x 2 = 24 combinations. The 6 that would write in place over a scalar A
// are dropped, which leaves 18.
std::vector<Shape> allShapes() {
    std::vector<Shape> shapes;
    for (bool scalarA : {false, true})
        for (bool scalarBit : {false, true})
            for (Shape::Values values : {Shape::absent, Shape::scalarV, Shape::arrayV})
                for (bool inPlace : {false, true})
                    if (!(inPlace && scalarA)) shapes.push_back({scalarA, scalarBit, values, inPlace});
    return shapes;
}

class EveryPair : public ::testing::TestWithParam<kaClassID> {};

// All 110 pairs, absent values too, in every calling form, on random valid
// data with misaligned operands and outputs.
TEST_P(EveryPair, MatchesTheModel) {
    // The seed depends on nothing but the class id, so a failure repeats exactly on the next run
    // while the data classes still get different sequences.
    std::mt19937_64 rng(static_cast<unsigned>(GetParam()) * 7919u);
    withDataClass(GetParam(), [&]<class A>(bitfcns::TypeTag<A>) {
        std::vector<std::optional<kaClassID>> valueClasses(kValueClasses.begin(), kValueClasses.end());
        valueClasses.push_back(std::nullopt);  // no values
        // Shapes without values are matched with the empty class and the other shapes with a real
        // one. A mismatch would either pass a value record in a form meant to have none, or ask
        // checkPair to step through values that do not exist. The requested length varies from 40
        // to 79, and countOf cuts it to 1 for the all-scalar shapes.
        for (kaClassID bitClass : kPositionClasses)
            for (const auto& valueClass : valueClasses)
                for (const Shape& s : allShapes())
                    if ((s.values == Shape::absent) == !valueClass)
                        checkPair<A>(bitClass, valueClass, s, 40 + rng() % 40, rng);
    });
}

INSTANTIATE_TEST_SUITE_P(DataClasses, EveryPair, ::testing::ValuesIn(kDataClasses),
                         [](const auto& info) { return className(info.param); });

class EveryPairInParallel : public ::testing::TestWithParam<kaClassID> {};

// The parallel kernels of every pair: arrays of positions and values at
// 30,000 elements (the three-input body of each pair), and positions without
// values at 40,000 (the set kernel of each position class); one parallel
// loop each, with array, scalar and in-place A in turn.
TEST_P(EveryPairInParallel, MatchesTheModel) {
    std::mt19937_64 rng(static_cast<unsigned>(GetParam()) * 104729u);
    withDataClass(GetParam(), [&]<class A>(bitfcns::TypeTag<A>) {
        // Shared by all calls of the lambda below, so the form of A rotates over the whole
        // sequence of pairs and does not restart for each position class.
        int turn = 0;
        auto inParallel = [&](kaClassID bitClass, std::optional<kaClassID> valueClass, Shape::Values values,
                              std::size_t n) {
            // Turn 0 gives an array A, turn 1 a scalar A, turn 2 an in-place one, then it repeats.
            // Because both flags come from the same remainder, scalar and in place can never meet.
            // The positions are an array here, so countOf keeps the full n.
            const Shape s{turn % 3 == 1, false, values, turn % 3 == 2};
            ++turn;
            // The counter is read right before and after checkPair, so everything done in between
            // is counted. Building the operands or the model's results in parallel would break the
            // expected difference of 1.
            const long before = kastandin::parallelLaunches();
            checkPair<A>(bitClass, valueClass, s, n, rng);
            EXPECT_EQ(kastandin::parallelLaunches() - before, 1)
                << className(bitClass) << " bit, " << describe(s) << ", n " << n;
        };
        for (kaClassID bitClass : kPositionClasses) {
            for (kaClassID valueClass : kValueClasses) inParallel(bitClass, valueClass, Shape::arrayV, 30000);
            inParallel(bitClass, std::nullopt, Shape::absent, 40000);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(DataClasses, EveryPairInParallel, ::testing::ValuesIn(kDataClasses),
                         [](const auto& info) { return className(info.param); });

// ---- calling forms: empty outputs and refused positions ---------------------

struct FormCase {
    const char* name;
    bool scalarBit;
    Shape::Values values;
    bool scalarA;
    std::size_t n;
    double badAt;  // -1: every position valid; else the index of the one bad position (0 for a scalar one)
    bool refused;
};

// The empty cases separate a bad scalar position, which exists even when n is 0, from an array of
// positions, which then has nothing to refuse. In the long cases the bad position is the last one,
// for instance index 29999 of 30000, so code that checked while writing would already have changed
// earlier elements.
const FormCase kForms[] = {
    {"scalar bit, array V, n 0", true, Shape::arrayV, false, 0, -1, false},
    {"scalar bit, scalar V, n 0", true, Shape::scalarV, false, 0, -1, false},
    {"array bit, scalar V, n 0", false, Shape::scalarV, false, 0, -1, false},
    {"array bit, absent V, n 0", false, Shape::absent, false, 0, -1, false},
    {"array bit, array V, n 0", false, Shape::arrayV, false, 0, -1, false},
    {"bad scalar bit, array V, n 0", true, Shape::arrayV, false, 0, 0, true},
    {"bad scalar bit, scalar V, n 0", true, Shape::scalarV, false, 0, 0, true},
    {"bad scalar bit, absent V, n 0", true, Shape::absent, false, 0, 0, true},
    {"bad scalar bit, scalar V, scalar A, n 0", true, Shape::scalarV, true, 0, 0, true},
    {"bad scalar bit, array V, n 30000", true, Shape::arrayV, false, 30000, 0, true},
    {"bad last bit, array V, n 30000", false, Shape::arrayV, false, 30000, 29999, true},
    {"bad last bit, scalar V, n 30000", false, Shape::scalarV, false, 30000, 29999, true},
    {"bad last bit, absent V, n 40000", false, Shape::absent, false, 40000, 39999, true},
    {"bad last bit, absent V, scalar A, n 30000", false, Shape::absent, true, 30000, 29999, true},
    {"bad last bit, array V, scalar A, n 30000", false, Shape::arrayV, true, 30000, 29999, true},
    {"array bit, array V, scalar A, n 30000", false, Shape::arrayV, true, 30000, -1, false},
};

class CallingForms : public ::testing::TestWithParam<kaClassID> {};

// n = 0 writes nothing and raises only for a bad scalar position; a bad
// position anywhere raises before any output element is written.
TEST_P(CallingForms, RefuseBeforeWritingAndWriteNothingWhenEmpty) {
    withDataClass(GetParam(), [&]<class A>(bitfcns::TypeTag<A>) {
        constexpr unsigned width = sizeof(A) * 8;
        for (const FormCase& c : kForms) {
            // Array operands take the length n, so they are truly empty when n is 0, while scalar
            // operands keep their one element.
            const std::size_t nBit = c.scalarBit ? 1 : c.n;
            const std::size_t nV = c.values == Shape::arrayV ? c.n : 1;
            Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, c.scalarA ? 1 : c.n}));
            Record bit(kastandin::newArray(kaDOUBLE_CLASS, {1, nBit}));
            Record v;
            if (c.values != Shape::absent) v.reset(kastandin::newArray(kaUINT8_CLASS, {1, nV}));
            // Positions cycle through the valid range: for an 8-bit class, index 7 gets 8 and
            // index 8 gets 1 again.
            for (std::size_t i = 0; i < nBit; ++i) store(bit.get(), i, 1 + i % width);
            // Width + 1 is the smallest position that is too large, for example 9 for int8. It
            // replaces a valid one, so it has to be stored after the loop above.
            if (c.badAt >= 0) store(bit.get(), static_cast<std::size_t>(c.badAt), width + 1);
            for (std::size_t i = 0; v && i < nV; ++i) store(v.get(), i, i % 2);
            const A sentinel = static_cast<A>(0x5A);
            // One element more than the call may write, so that a write just past the end shows up
            // as a changed sentinel.
            std::vector<A> out(c.n + 1, sentinel);
            const std::string err =
                runByClass<A>(out.data(), static_cast<const A*>(a->data), bit.get(), v.get(), c.scalarA ? 0 : 1,
                              c.scalarBit ? 0 : 1, c.values == Shape::arrayV ? 1 : 0, c.n);
            EXPECT_EQ(err, c.refused ? kOutOfRange : "") << c.name;
            // After a refused or empty call the whole buffer must still hold the sentinel, which
            // is n + 1 elements. After a successful one just the guard at index n must. The loop
            // below counts back from the end, so it starts at 0 in the first case and at n in the
            // second.
            const std::size_t untouched = c.refused || c.n == 0 ? c.n + 1 : 1;
            for (std::size_t i = out.size() - untouched; i < out.size(); ++i)
                ASSERT_EQ(+out[i], +sentinel) << c.name << ", element " << i;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(DataClasses, CallingForms, ::testing::ValuesIn(kDataClasses),
                         [](const auto& info) { return className(info.param); });

// ---- thresholds -----------------------------------------------------------

struct Threshold {
    const char* name;
    bool scalarBit;
    Shape::Values values;
    std::size_t parallelFrom;  // 0: the data width's mask-kernel limit
};

// A scalar value is -0.0 (false: the clear kernels); absent values set.
const Threshold kThresholds[] = {
    {"array bit, scalar V", false, Shape::scalarV, bitfcns::kBitsetScalarValueParallelFrom},
    {"array bit, absent V", false, Shape::absent, bitfcns::kBitsetScalarValueParallelFrom},
    {"array bit, array V", false, Shape::arrayV, bitfcns::kBitsetThreeInputParallelFrom},
    {"scalar bit, scalar V", true, Shape::scalarV, 0},
    {"scalar bit, absent V", true, Shape::absent, 0},
};

// The limit is looked up by width through the unsigned type, so signed and unsigned data of one
// width are held to the same limit. Any width other than 8, 16 or 32 takes the 64-bit limit.
std::size_t maskLimit(unsigned width) {
    using bitfcns::kBitsetMaskParallelFrom;
    return width == 8    ? kBitsetMaskParallelFrom<std::uint8_t>
           : width == 16 ? kBitsetMaskParallelFrom<std::uint16_t>
           : width == 32 ? kBitsetMaskParallelFrom<std::uint32_t>
                         : kBitsetMaskParallelFrom<std::uint64_t>;
}

class Thresholds : public ::testing::TestWithParam<kaClassID> {};

// One element below each route's threshold runs on this thread, the
// threshold itself as one parallel launch; both match the model.
TEST_P(Thresholds, SerialBelowParallelFromAndEqual) {
    std::mt19937_64 rng(static_cast<unsigned>(GetParam()));
    withDataClass(GetParam(), [&]<class A>(bitfcns::TypeTag<A>) {
        constexpr unsigned width = sizeof(A) * 8;
        for (const Threshold& t : kThresholds) {
            const std::size_t from = t.parallelFrom ? t.parallelFrom : maskLimit(width);
            // The two lengths lie on either side of the switch, so a threshold that is off by one
            // in either direction fails one of them.
            for (std::size_t n : {from - 1, from}) {
                Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, n}));
                A* ad = static_cast<A*>(a->data);
                for (std::size_t i = 0; i < n; ++i) ad[i] = static_cast<A>(rng());
                const std::size_t nBit = t.scalarBit ? 1 : n;
                // One position class and one value class are enough here, as this test varies the
                // calling form and the data width. EveryPair covers the class combinations.
                Record bit(kastandin::newArray(kaINT16_CLASS, {1, nBit}));
                for (std::size_t i = 0; i < nBit; ++i) store(bit.get(), i, randomPosition(rng, width));
                Record v;
                if (t.values != Shape::absent) {
                    v.reset(kastandin::newArray(kaSINGLE_CLASS, {1, t.values == Shape::arrayV ? n : 1}));
                    for (std::size_t i = 0; i < kastandin::numel(v.get()); ++i) storeRandomValue(v.get(), i, rng);
                    // Written over the random value to fix the route. Negative zero equals 0 but
                    // has its sign bit set, so a truth test on the raw bits would wrongly take it
                    // as true and set the bit.
                    if (t.values == Shape::scalarV) store(v.get(), 0, -0.0f);
                }
                std::vector<A> out(n);
                // Taken once the operands are ready, so that the difference below belongs to the
                // one call between the two readings.
                const long before = kastandin::parallelLaunches();
                ASSERT_EQ(runByClass<A>(out.data(), ad, bit.get(), v.get(), 1, t.scalarBit ? 0 : 1,
                                        t.values == Shape::arrayV ? 1 : 0, n),
                          "");
                EXPECT_EQ(kastandin::parallelLaunches() - before, n == from ? 1 : 0) << t.name << ", n " << n;
                for (std::size_t i = 0; i < n; ++i) {
                    // Without a value record the call sets the bit, so the model is given true. A
                    // scalar value is read at index 0 for all elements.
                    const bool value = v ? truthAt(v.get(), t.values == Shape::arrayV ? i : 0) : true;
                    const A want = reference::setBitOf<A>(ad[i], positionAt(bit.get(), t.scalarBit ? 0 : i), value);
                    ASSERT_EQ(+out[i], +want) << t.name << ", n " << n << ", element " << i;
                }
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(DataClasses, Thresholds, ::testing::ValuesIn(kDataClasses),
                         [](const auto& info) { return className(info.param); });

// ---- sign and width edges -------------------------------------------------

struct Edge {
    const char* name;
    kaClassID data;
    long long a;  // the data element, written in the data class
    int position;
    bool value;
    // Narrowed to the data class like the input. A uint64 result above LLONG_MAX is therefore
    // written as the signed number with the same bits: -2 stands for 2^64 - 2.
    long long want;
};

// Position p changes the bit worth 2^(p - 1), and the top position is the sign bit of a signed
// class. Clearing position 31 of an int32 -1 takes away 2^30 and gives -1073741825. Setting
// position 33 on 4294967295 adds 2^32 and gives 8589934591, which goes wrong if the mask is built
// in 32 bits.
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
};

// Every calling form gives the edge result: scalar or array position, and
// the value absent (true only), scalar or in an array.
TEST(BitsetByClassEdges, SignBitAndFullWidth) {
    for (const Edge& e : kEdges) {
        withDataClass(e.data, [&]<class A>(bitfcns::TypeTag<A>) {
            const std::size_t n = 40;
            const Record a = filled(e.data, n, e.a);
            const A want = static_cast<A>(e.want);
            // An edge that sets its bit runs in six forms, two for the position times three for
            // the value. One that clears runs in four.
            for (bool scalarBit : {true, false})
                for (Shape::Values values : {Shape::absent, Shape::scalarV, Shape::arrayV}) {
                    // A call without values can only set, so it has no way to express an edge that
                    // clears its bit.
                    if (values == Shape::absent && !e.value) continue;
                    const Record bit = filled(kaUINT64_CLASS, scalarBit ? 1 : n, e.position);
                    Record v;
                    // True is stored as 2, not 1, so code that compares a logical with 1 or looks
                    // at its lowest bit would take it for false and fail.
                    if (values != Shape::absent)
                        v = filled(kaLOGICAL_CLASS, values == Shape::arrayV ? n : 1, e.value ? 2 : 0);
                    std::vector<A> out(n);
                    ASSERT_EQ(runByClass<A>(out.data(), static_cast<const A*>(a->data), bit.get(), v.get(), 1,
                                            scalarBit ? 0 : 1, values == Shape::arrayV ? 1 : 0, n),
                              "");
                    for (std::size_t i = 0; i < n; ++i)
                        ASSERT_EQ(+out[i], +want) << e.name << (scalarBit ? ", scalar bit" : ", array bit")
                                                  << ", values form " << values << ", element " << i;
                }
        });
    }
}

// Signed and unsigned data of one width give the same bit patterns.
TEST(BitsetByClassEdges, SignedAndUnsignedTwinsAgree) {
    std::mt19937_64 rng(99);
    // Runs one data class on the low bits of the given patterns and returns the output widened to
    // 64 bits, so that results of different element types can be compared directly.
    auto run = [&]<class A>(bitfcns::TypeTag<A>, const std::vector<unsigned long>& bits, const Record& pos,
                            const Record& v) {
        const std::size_t n = bits.size();
        Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, n}));
        for (std::size_t i = 0; i < n; ++i) static_cast<A*>(a->data)[i] = static_cast<A>(bits[i]);
        std::vector<A> out(n);
        // Not a fatal assertion, because those return without a value and this lambda has to
        // return the patterns.
        EXPECT_EQ(runByClass<A>(out.data(), static_cast<const A*>(a->data), pos.get(), v.get(), 1, 1, 1, n), "");
        std::vector<unsigned long> pattern(n);
        // Going through the unsigned type fills the upper bits with zeros. Widening a signed -1 of
        // 8 bits directly would give 2^64 - 1, while its unsigned twin gives 255, and equal bit
        // patterns would compare as different.
        for (std::size_t i = 0; i < n; ++i) pattern[i] = static_cast<std::make_unsigned_t<A>>(out[i]);
        return pattern;
    };
    const std::size_t n = 200;
    std::vector<unsigned long> bits(n);
    for (auto& b : bits) b = rng();
    auto twins = [&]<class S>(bitfcns::TypeTag<S>) {
        using U = std::make_unsigned_t<S>;
        // Positions and values are filled once and handed to both runs, so the signedness of the
        // data is the sole difference between them.
        Record pos(kastandin::newArray(kaINT32_CLASS, {1, n}));
        Record v(kastandin::newArray(kaINT64_CLASS, {1, n}));
        for (std::size_t i = 0; i < n; ++i) {
            store(pos.get(), i, randomPosition(rng, sizeof(S) * 8));
            storeRandomValue(v.get(), i, rng);
        }
        EXPECT_EQ(run(bitfcns::TypeTag<S>{}, bits, pos, v), run(bitfcns::TypeTag<U>{}, bits, pos, v))
            << sizeof(S) * 8 << "-bit";
    };
    twins(bitfcns::TypeTag<signed char>{});
    twins(bitfcns::TypeTag<short>{});
    twins(bitfcns::TypeTag<int>{});
    // The 64-bit pair, which relies on long having 64 bits, as the other tests do for their int64
    // data.
    twins(bitfcns::TypeTag<long>{});
}

}  // namespace

namespace {

// Records whose class id lies above 16 are dispatched by the class that the
// host resolves for them, for positions and values alike.
TEST(BitsetByClassDispatch, ResolvesOutOfLineClassIds) {
    const std::size_t n = 50;
    Record a(kastandin::newArray(kaUINT16_CLASS, {1, n}));
    Record bit(kastandin::newArray(kaSINGLE_CLASS, {1, n}));
    Record v(kastandin::newArray(kaINT64_CLASS, {1, n}));
    std::mt19937_64 rng(5);
    for (std::size_t i = 0; i < n; ++i) {
        static_cast<unsigned short*>(a->data)[i] = static_cast<unsigned short>(rng());
        store(bit.get(), i, randomPosition(rng, 16));
        // Every third value is 0, the others are a single bit between 2^32 and 2^62. For i = 1
        // that is 2^33, whose low 32 bits are all zero, so a dispatch that read the values as
        // 32-bit numbers would see false. The shift stops at 62, below the sign bit.
        static_cast<long*>(v->data)[i] = i % 3 == 0 ? 0 : 1L << (32 + i % 31);  // true only above the low word
    }
    // Worked out while the records still carry their plain class ids. The truth of a value comes
    // from the same i % 3 rule that filled it, so the model does not read v at all.
    std::vector<unsigned short> want(n);
    for (std::size_t i = 0; i < n; ++i)
        want[i] =
            reference::setBitOf<unsigned short>(static_cast<unsigned short*>(a->data)[i], positionAt(bit.get(), i), i % 3 != 0);
    kastandin::disguiseClass(bit.get());
    kastandin::disguiseClass(v.get());
    // Makes sure that the disguise took effect. With an ordinary id the call below could succeed
    // without going through the host's class lookup, and the test would prove nothing.
    ASSERT_GT(bit->classId, 16);
    ASSERT_GT(v->classId, 16);
    std::vector<unsigned short> out(n);
    ASSERT_EQ(runByClass<unsigned short>(out.data(), static_cast<const unsigned short*>(a->data), bit.get(), v.get(), 1,
                                         1, 1, n),
              "");
    EXPECT_EQ(out, want);
}

}  // namespace
