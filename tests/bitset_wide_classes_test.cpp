// bitset on int32, uint32, int64 and uint64 data: the position checks at the
// widths 32 and 64 on every data class of the width, the threshold pair of a
// scalar position with an array of values (the 128-bit kernel only for
// 32-bit data with values of the data's own class), every route written in
// A's own storage at its parallel size, signed and unsigned data giving the
// same bit patterns in every calling form, and the class ids that the host
// resolves out of line.
#include "bitset/thresholds.hpp"
#include "bitset_byclass_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using namespace bitset_model;
using testing_support::Record;

// Calls f(TypeTag<A>{}) for each data class of the width, signed first.
template <class F>
void forEachDataClassOfWidth(unsigned width, F&& f) {
    if (width == 32) {
        f(bitfcns::TypeTag<int>{});
        f(bitfcns::TypeTag<unsigned int>{});
    } else {
        f(bitfcns::TypeTag<long>{});
        f(bitfcns::TypeTag<unsigned long>{});
    }
}

// ---- position checks --------------------------------------------------------

struct WideCase {
    const char* name;
    unsigned width;      // the data width the case runs at: 32 or 64
    kaClassID cls;       // the position class
    std::uint64_t bits;  // integer classes: the value's pattern, cut to the class's width
    double floating;     // single and double classes (the single cases are exact in single)
    bool accepted;
};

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
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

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
        A out = sentinel;
        EXPECT_EQ(runByClass<A>(&out, zeros, one.get(), nullptr, 1, 0, 0, 0), want) << "scalar position, n 0";
        EXPECT_EQ(+out, +sentinel) << "scalar position, n 0";
    }
    {
        const Record v = filled(kaUINT8_CLASS, 3, 1);
        A out[3] = {sentinel, sentinel, sentinel};
        EXPECT_EQ(runByClass<A>(out, zeros, one.get(), v.get(), 1, 0, 1, 3), want) << "scalar position, array V";
        const A each = c.accepted ? reference::setBitOf<A>(0, positionAt(one.get(), 0), true) : sentinel;
        for (A o : out) EXPECT_EQ(+o, +each) << "scalar position, array V";
    }

    constexpr std::size_t n = 40000;
    Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, n}));
    Record bits(kastandin::newArray(c.cls, {1, n}));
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
        EXPECT_EQ(kastandin::parallelLaunches() - launches, c.accepted ? 1 : 0);
        for (std::size_t i = 0; i < n; ++i) {
            const A e = c.accepted ? reference::setBitOf<A>(0, positionAt(bits.get(), i), true) : sentinel;
            ASSERT_EQ(+out[i], +e) << "element " << i;
        }
    }
}

TEST(BitsetWideClasses, PositionChecksOnEveryClassOfTheWidth) {
    for (const WideCase& c : kWideCases)
        forEachDataClassOfWidth(c.width, [&]<class A>(bitfcns::TypeTag<A>) { checkWideCase<A>(c); });
}

// ---- scalar position, array of values: the threshold pair of each route ------

// 32-bit data with values of their own class take the 128-bit kernel
// (parallel from 800,000); every other pair, the twin's class and all 64-bit
// data included, the element kernel (parallel from 3,000). The position is a
// double.
const RouteCase kRouteCases[] = {
    {"int32 data, int32 values", kaINT32_CLASS, kaINT32_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::int32_t>},
    {"int32 data, uint32 values", kaINT32_CLASS, kaUINT32_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint32 data, uint32 values", kaUINT32_CLASS, kaUINT32_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::uint32_t>},
    {"uint32 data, int32 values", kaUINT32_CLASS, kaINT32_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint32 data, logical values", kaUINT32_CLASS, kaLOGICAL_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int64 data, int64 values", kaINT64_CLASS, kaINT64_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int64 data, single values", kaINT64_CLASS, kaSINGLE_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint64 data, uint64 values", kaUINT64_CLASS, kaUINT64_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint64 data, int64 values", kaUINT64_CLASS, kaINT64_CLASS, bitfcns::kBitsetValuesParallelFrom},
};

TEST(BitsetWideClasses, ScalarPositionArrayValuesThresholds) {
    std::mt19937_64 rng(3232);
    checkRoutesAtThreshold(kRouteCases, kaDOUBLE_CLASS, rng);
}

// ---- in place, at parallel sizes -------------------------------------------------

struct InPlaceCase {
    const char* name;
    bool scalarBit;
    std::optional<kaClassID> values;  // nullopt: absent; ignored when ownClass
    bool ownClass;                     // the values are of the data's own class
    bool arrayV;
    std::size_t n32, n64;  // the route's first parallel count for 32- and 64-bit data
};

const InPlaceCase kInPlaceCases[] = {
    {"scalar position, array of the data's own class", true, std::nullopt, true, true, 800000, 3000},
    {"scalar position, array of doubles", true, kaDOUBLE_CLASS, false, true, 3000, 3000},
    {"scalar position, scalar value", true, kaUINT64_CLASS, false, false, 1800000, 800000},
    {"scalar position, absent value", true, std::nullopt, false, false, 1800000, 800000},
    {"array of positions, scalar value", false, kaSINGLE_CLASS, false, false, 40000, 40000},
    {"array of positions, array of values", false, kaLOGICAL_CLASS, false, true, 30000, 30000},
};

// The output written into A's own storage, by one parallel loop, equals the
// model on the A elements as they were.
template <class A>
void checkInPlace(const InPlaceCase& c, std::mt19937_64& rng) {
    constexpr unsigned width = sizeof(A) * 8;
    const std::size_t n = width == 32 ? c.n32 : c.n64;
    SCOPED_TRACE(std::string(c.name) + ", " + className(bitfcns::classIdOf<A>()) + " data, n " + std::to_string(n));
    Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, n}, kaREAL, 1));
    A* ad = static_cast<A*>(a->data);
    for (std::size_t i = 0; i < n; ++i) ad[i] = static_cast<A>(rng());
    Record bit(kastandin::newArray(kaUINT16_CLASS, {1, c.scalarBit ? 1 : n}));
    for (std::size_t i = 0; i < kastandin::numel(bit.get()); ++i) store(bit.get(), i, randomPosition(rng, width));
    Record v;
    if (c.values || c.ownClass) {
        const kaClassID cls = c.ownClass ? bitfcns::classIdOf<A>() : *c.values;
        v.reset(kastandin::newArray(cls, {1, c.arrayV ? n : 1}));
        for (std::size_t i = 0; i < kastandin::numel(v.get()); ++i) storeRandomValue(v.get(), i, rng);
        if (!c.arrayV) store(v.get(), 0, 0);  // a false scalar: the AND and clear kernels
    }
    std::vector<A> want(n);
    for (std::size_t i = 0; i < n; ++i)
        want[i] = reference::setBitOf<A>(ad[i], positionAt(bit.get(), c.scalarBit ? 0 : i),
                              v ? truthAt(v.get(), c.arrayV ? i : 0) : true);
    const long launches = kastandin::parallelLaunches();
    ASSERT_EQ(runByClass<A>(ad, ad, bit.get(), v.get(), 1, c.scalarBit ? 0 : 1, c.arrayV ? 1 : 0, n), "");
    EXPECT_EQ(kastandin::parallelLaunches() - launches, 1);
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(+ad[i], +want[i]) << "element " << i;
}

TEST(BitsetWideClasses, InPlaceAtParallelSizes) {
    std::mt19937_64 rng(4096);
    for (const InPlaceCase& c : kInPlaceCases)
        for (unsigned width : {32u, 64u})
            forEachDataClassOfWidth(width, [&]<class A>(bitfcns::TypeTag<A>) { checkInPlace<A>(c, rng); });
}

// ---- signed and unsigned twins -------------------------------------------------

// The output bit patterns of data class A on the given operands.
template <class A>
std::vector<std::uint64_t> patternsOf(const std::vector<std::uint64_t>& bits, const kaArray_tag* pos,
                                      const kaArray_tag* v, bool scalarA, bool scalarBit, bool arrayV,
                                      std::size_t n) {
    std::vector<A> a(bits.size());
    for (std::size_t i = 0; i < bits.size(); ++i) a[i] = static_cast<A>(bits[i]);
    std::vector<A> out(n);
    EXPECT_EQ(runByClass<A>(out.data(), a.data(), pos, v, scalarA ? 0 : 1, scalarBit ? 0 : 1, arrayV ? 1 : 0, n),
              "");
    std::vector<std::uint64_t> patterns(n);
    for (std::size_t i = 0; i < n; ++i) patterns[i] = static_cast<std::make_unsigned_t<A>>(out[i]);
    return patterns;
}

// For equal input bits, int32 and uint32 (int64 and uint64) data give equal
// output bits: every position class with every value class and absent
// values, scalar or array A, positions and values.
template <class S>
void twinsAgree(std::mt19937_64& rng) {
    using U = std::make_unsigned_t<S>;
    constexpr unsigned width = sizeof(S) * 8;
    const std::size_t n = 50;
    std::vector<std::optional<kaClassID>> valueClasses(kValueClasses.begin(), kValueClasses.end());
    valueClasses.push_back(std::nullopt);
    for (kaClassID bitClass : kPositionClasses)
        for (const auto& valueClass : valueClasses)
            for (bool scalarA : {false, true})
                for (bool scalarBit : {false, true})
                    for (bool arrayV : {false, true}) {
                        if (!valueClass && arrayV) continue;
                        const std::size_t count = scalarA && scalarBit && !arrayV ? 1 : n;
                        std::vector<std::uint64_t> bits(scalarA ? 1 : count);
                        for (auto& b : bits) b = rng();
                        Record pos(kastandin::newArray(bitClass, {1, scalarBit ? 1 : count}));
                        for (std::size_t i = 0; i < kastandin::numel(pos.get()); ++i)
                            store(pos.get(), i, randomPosition(rng, width));
                        Record v;
                        if (valueClass) {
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

TEST(BitsetWideClasses, SignedAndUnsignedTwinsGiveTheSameBits) {
    std::mt19937_64 rng(6464);
    twinsAgree<int>(rng);
    twinsAgree<long>(rng);
}

// ---- dispatch ------------------------------------------------------------------

// Position and value records whose class ids lie above 16 are dispatched by
// the class the host resolves: int64 positions tested on all their bits and
// uint64 values true above their low word.
TEST(BitsetWideClasses, ResolvesOutOfLineClassIds) {
    for (unsigned width : {32u, 64u})
        forEachDataClassOfWidth(width, [&]<class A>(bitfcns::TypeTag<A>) {
            SCOPED_TRACE(className(bitfcns::classIdOf<A>()));
            const std::size_t n = 40;
            std::mt19937_64 rng(width);
            std::vector<A> a(n);
            for (A& x : a) x = static_cast<A>(rng());
            Record bit(kastandin::newArray(kaINT64_CLASS, {1, n}));
            Record v(kastandin::newArray(kaUINT64_CLASS, {1, n}));
            for (std::size_t i = 0; i < n; ++i) {
                store(bit.get(), i, randomPosition(rng, width));
                store(v.get(), i, i % 3 == 0 ? 0UL : 1UL << (32 + i % 32));
            }
            std::vector<A> want(n);
            for (std::size_t i = 0; i < n; ++i) want[i] = reference::setBitOf<A>(a[i], positionAt(bit.get(), i), i % 3 != 0);
            kastandin::disguiseClass(bit.get());
            kastandin::disguiseClass(v.get());
            ASSERT_GT(bit->classId, 16);
            ASSERT_GT(v->classId, 16);
            std::vector<A> out(n);
            ASSERT_EQ(runByClass<A>(out.data(), a.data(), bit.get(), v.get(), 1, 1, 1, n), "");
            EXPECT_EQ(out, want);

            // A disguised position 2^32 + 1 is still refused.
            store(bit.get(), n - 1, (1L << 32) + 1);
            std::vector<A> untouched(n, A{7});
            EXPECT_EQ(runByClass<A>(untouched.data(), a.data(), bit.get(), v.get(), 1, 1, 1, n), kOutOfRange);
            EXPECT_EQ(untouched, std::vector<A>(n, A{7}));
        });
}

}  // namespace
