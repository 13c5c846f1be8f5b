// bitset on integer data in each of its calling forms (A scalar or an array;
// one position or an array of them; values absent, one value or an array of
// them; the output new or in A's storage): the per-class entry against the
// reference model for every pair of position and value classes of every data
// class, serially and in parallel; empty outputs and refused positions in
// each form; and one gateway call per data class and form.
#include "byclass_model.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

namespace {

using namespace bitset_model;
using testing_support::Record;

std::size_t countOf(const Shape& s, std::size_t n) {
    return s.scalarA && s.scalarBit && s.values != Shape::arrayV ? 1 : n;
}

// Builds random valid operands of the shape, runs the per-class entry and
// compares every output element with the model.
template <class A>
void checkPair(kaClassID bitClass, std::optional<kaClassID> valueClass, const Shape& s, std::size_t nWanted,
               std::mt19937_64& rng) {
    constexpr unsigned width = sizeof(A) * 8;
    const std::size_t n = countOf(s, nWanted);
    const std::size_t nA = s.scalarA ? 1 : n, nBit = s.scalarBit ? 1 : n;
    const std::size_t nV = s.values == Shape::arrayV ? n : 1;
    Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, nA}, kaREAL, rng() % 4));
    Record bit(kastandin::newArray(bitClass, {1, nBit}, kaREAL, rng() % 4));
    Record v;
    if (valueClass) v.reset(kastandin::newArray(*valueClass, {1, nV}, kaREAL, rng() % 4));
    A* ad = static_cast<A*>(a->data);
    for (std::size_t i = 0; i < nA; ++i) ad[i] = static_cast<A>(rng());
    for (std::size_t i = 0; i < nBit; ++i) store(bit.get(), i, randomPosition(rng, width));
    for (std::size_t i = 0; v && i < nV; ++i) storeRandomValue(v.get(), i, rng);

    std::vector<A> want(n);
    for (std::size_t i = 0; i < n; ++i)
        want[i] = reference::setBitOf<A>(ad[s.scalarA ? 0 : i], positionAt(bit.get(), s.scalarBit ? 0 : i),
                              v ? truthAt(v.get(), s.values == Shape::arrayV ? i : 0) : true);

    std::vector<A> buffer(n + 4);
    A* out = s.inPlace ? ad : buffer.data() + rng() % 4;
    const std::string err = runByClass<A>(out, ad, bit.get(), v.get(), s.scalarA ? 0 : 1, s.scalarBit ? 0 : 1,
                                          s.values == Shape::arrayV ? 1 : 0, n);
    const std::string what = className(bitfcns::classIdOf<A>()) + " data, " + className(bitClass) + " bit, " +
                             (valueClass ? className(*valueClass) : std::string("no")) + " values, " + describe(s) +
                             ", n " + std::to_string(n);
    ASSERT_EQ(err, "") << what;
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(+out[i], +want[i]) << what << ", element " << i;
}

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
    std::mt19937_64 rng(static_cast<unsigned>(GetParam()) * 7919u);
    withDataClass(GetParam(), [&]<class A>(bitfcns::TypeTag<A>) {
        std::vector<std::optional<kaClassID>> valueClasses(kValueClasses.begin(), kValueClasses.end());
        valueClasses.push_back(std::nullopt);  // no values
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
        int turn = 0;
        auto inParallel = [&](kaClassID bitClass, std::optional<kaClassID> valueClass, Shape::Values values,
                              std::size_t n) {
            const Shape s{turn % 3 == 1, false, values, turn % 3 == 2};
            ++turn;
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
            const std::size_t nBit = c.scalarBit ? 1 : c.n;
            const std::size_t nV = c.values == Shape::arrayV ? c.n : 1;
            Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, c.scalarA ? 1 : c.n}));
            Record bit(kastandin::newArray(kaDOUBLE_CLASS, {1, nBit}));
            Record v;
            if (c.values != Shape::absent) v.reset(kastandin::newArray(kaUINT8_CLASS, {1, nV}));
            for (std::size_t i = 0; i < nBit; ++i) store(bit.get(), i, 1 + i % width);
            if (c.badAt >= 0) store(bit.get(), static_cast<std::size_t>(c.badAt), width + 1);
            for (std::size_t i = 0; v && i < nV; ++i) store(v.get(), i, i % 2);
            const A sentinel = static_cast<A>(0x5A);
            std::vector<A> out(c.n + 1, sentinel);
            const std::string err =
                runByClass<A>(out.data(), static_cast<const A*>(a->data), bit.get(), v.get(), c.scalarA ? 0 : 1,
                              c.scalarBit ? 0 : 1, c.values == Shape::arrayV ? 1 : 0, c.n);
            EXPECT_EQ(err, c.refused ? kOutOfRange : "") << c.name;
            const std::size_t untouched = c.refused || c.n == 0 ? c.n + 1 : 1;
            for (std::size_t i = out.size() - untouched; i < out.size(); ++i)
                ASSERT_EQ(+out[i], +sentinel) << c.name << ", element " << i;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(DataClasses, CallingForms, ::testing::ValuesIn(kDataClasses),
                         [](const auto& info) { return className(info.param); });

}  // namespace

namespace {

using namespace testing_support;

struct GatewayCase {
    const char* name;
    std::function<std::vector<Record>()> inputs;
    std::string error;                              // "" when the call succeeds
    std::function<void(const kaArray_tag*)> check;  // the output, on success
};

template <class T>
std::function<void(const kaArray_tag*)> gives(std::vector<T> want) {
    return [want](const kaArray_tag* out) {
        ASSERT_EQ(kastandin::classOf(out), bitfcns::classIdOf<T>());
        EXPECT_EQ(values<T>(out), want);
    };
}

using bitfcns::Logical;

using bitset_model::kOutOfRange;

const GatewayCase kCases[] = {
    {"uint8 data, scalar position",
     [] {
         return records(row<unsigned char>({0, 255, 1}), scalar<double>(8));
     },
     "", gives<unsigned char>({128, 255, 129})},
    {"int8 data, positions and values",
     [] {
         return records(row<signed char>({0, -1, 5}), row<double>({8, 8, 1}), row<double>({1, 0, 0}));
     },
     "", gives<signed char>({-128, 127, 4})},
    {"int16 data, int16 positions, logical values",
     [] {
         return records(row<short>({0, -1}), row<short>({16, 16}), row<Logical>({Logical{2}, Logical{0}}));
     },
     "", gives<short>({-32768, 32767})},
    {"uint16 data, scalar position, uint16 values",
     [] {
         return records(row<unsigned short>({65535, 0, 7}), scalar<unsigned short>(1), row<unsigned short>({0, 256, 0}));
     },
     "", gives<unsigned short>({65534, 1, 6})},
    {"int32 data, position 32 set", [] { return records(scalar<int>(0), scalar<double>(32)); }, "", gives<int>({INT_MIN})},
    {"uint32 data, single positions, scalar false",
     [] {
         return records(row<unsigned int>({0xFFFFFFFFu, 1}), row<float>({32, 1}), scalar<double>(-0.0));
     },
     "", gives<unsigned int>({0x7FFFFFFFu, 0})},
    {"int64 data, position 64 cleared on -1",
     [] { return records(scalar<long>(-1), scalar<long>(64), scalar<Logical>(Logical{0})); }, "", gives<long>({LONG_MAX})},
    {"uint64 scalar data, array of positions",
     [] {
         return records(scalar<unsigned long>(0), row<unsigned char>({1, 64, 33}));
     },
     "", gives<unsigned long>({1, 1UL << 63, 1UL << 32})},
    {"uint32 data, position 33 refused",
     [] {
         return records(row<unsigned int>({1, 2}), scalar<double>(33));
     },
     kOutOfRange, nullptr},
    {"int64 data, position 2^32 + 1 refused",
     [] {
         return records(row<long>({1, 2}), scalar<unsigned long>((1UL << 32) + 1));
     },
     kOutOfRange, nullptr},
    {"int8 data, last position refused",
     [] {
         return records(row<signed char>({1, 2, 3}), row<double>({1, 2, 9}), row<double>({1, 1, 1}));
     },
     kOutOfRange, nullptr},
};

TEST(BitsetIntegerGateway, CallingFormsPerClass) {
    for (const GatewayCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LeakCheck leaks;
        {
            const std::vector<Record> in = c.inputs();
            Outcome o = call(intlogicBitSetFcn, args(in));
            EXPECT_EQ(o.error, c.error);
            if (c.error.empty()) {
                ASSERT_NE(o.out, nullptr);
                c.check(o.out.get());
            } else {
                EXPECT_EQ(o.out, nullptr);
            }
        }
        EXPECT_TRUE(leaks.clean());
    }
}

}  // namespace
