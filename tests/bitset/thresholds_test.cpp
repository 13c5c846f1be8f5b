// bitset on integer data at n - 1 and n around the first parallel count of
// each route (every calling form of every data class, and each route of one
// position with an array of values), with the number of parallel launches
// each call makes, and every route written in A's own storage at its
// parallel size; all against the reference model.
#include "bitset/thresholds.hpp"
#include "byclass_model.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace bitset_model;
using testing_support::Record;

// ---- every calling form ----------------------------------------------------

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
            for (std::size_t n : {from - 1, from}) {
                Record a(kastandin::newArray(bitfcns::classIdOf<A>(), {1, n}));
                A* ad = static_cast<A*>(a->data);
                for (std::size_t i = 0; i < n; ++i) ad[i] = static_cast<A>(rng());
                const std::size_t nBit = t.scalarBit ? 1 : n;
                Record bit(kastandin::newArray(kaINT16_CLASS, {1, nBit}));
                for (std::size_t i = 0; i < nBit; ++i) store(bit.get(), i, randomPosition(rng, width));
                Record v;
                if (t.values != Shape::absent) {
                    v.reset(kastandin::newArray(kaSINGLE_CLASS, {1, t.values == Shape::arrayV ? n : 1}));
                    for (std::size_t i = 0; i < kastandin::numel(v.get()); ++i) storeRandomValue(v.get(), i, rng);
                    if (t.values == Shape::scalarV) store(v.get(), 0, -0.0f);
                }
                std::vector<A> out(n);
                const long before = kastandin::parallelLaunches();
                ASSERT_EQ(runByClass<A>(out.data(), ad, bit.get(), v.get(), 1, t.scalarBit ? 0 : 1,
                                        t.values == Shape::arrayV ? 1 : 0, n),
                          "");
                EXPECT_EQ(kastandin::parallelLaunches() - before, n == from ? 1 : 0) << t.name << ", n " << n;
                for (std::size_t i = 0; i < n; ++i) {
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

// ---- one position with an array of values -------------------------------------

// Only values of exactly the data's class take the 128-bit kernel (8-, 16-
// and 32-bit data), which stays serial longer; every other value class (the
// twin of the other signedness and logical among them), and all 64-bit data,
// take the element kernel. The positions are int16 for 8- and 16-bit data and
// double for 32- and 64-bit data.
const RouteCase kRoutes[] = {
    {"int8 data, int8 values: 128-bit kernel", kaINT8_CLASS, kaINT8_CLASS, kaINT16_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::int8_t>},
    {"int8 data, uint8 values: element kernel", kaINT8_CLASS, kaUINT8_CLASS, kaINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int8 data, logical values: element kernel", kaINT8_CLASS, kaLOGICAL_CLASS, kaINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint8 data, uint8 values: 128-bit kernel", kaUINT8_CLASS, kaUINT8_CLASS, kaINT16_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::uint8_t>},
    {"uint8 data, int8 values: element kernel", kaUINT8_CLASS, kaINT8_CLASS, kaINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint8 data, logical values: element kernel", kaUINT8_CLASS, kaLOGICAL_CLASS, kaINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int16 data, int16 values: 128-bit kernel", kaINT16_CLASS, kaINT16_CLASS, kaINT16_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::int16_t>},
    {"int16 data, uint16 values: element kernel", kaINT16_CLASS, kaUINT16_CLASS, kaINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int16 data, uint8 values: element kernel", kaINT16_CLASS, kaUINT8_CLASS, kaINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint16 data, uint16 values: 128-bit kernel", kaUINT16_CLASS, kaUINT16_CLASS, kaINT16_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::uint16_t>},
    {"uint16 data, int16 values: element kernel", kaUINT16_CLASS, kaINT16_CLASS, kaINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint16 data, uint8 values: element kernel", kaUINT16_CLASS, kaUINT8_CLASS, kaINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int32 data, int32 values", kaINT32_CLASS, kaINT32_CLASS, kaDOUBLE_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::int32_t>},
    {"int32 data, uint32 values", kaINT32_CLASS, kaUINT32_CLASS, kaDOUBLE_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint32 data, uint32 values", kaUINT32_CLASS, kaUINT32_CLASS, kaDOUBLE_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::uint32_t>},
    {"uint32 data, int32 values", kaUINT32_CLASS, kaINT32_CLASS, kaDOUBLE_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint32 data, logical values", kaUINT32_CLASS, kaLOGICAL_CLASS, kaDOUBLE_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int64 data, int64 values", kaINT64_CLASS, kaINT64_CLASS, kaDOUBLE_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int64 data, single values", kaINT64_CLASS, kaSINGLE_CLASS, kaDOUBLE_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint64 data, uint64 values", kaUINT64_CLASS, kaUINT64_CLASS, kaDOUBLE_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint64 data, int64 values", kaUINT64_CLASS, kaINT64_CLASS, kaDOUBLE_CLASS, bitfcns::kBitsetValuesParallelFrom},
};

// One element below the kernel's threshold runs on this thread, the
// threshold itself as one parallel loop; both match the model.
TEST(BitsetThresholds, OnePositionWithArrayValuesEveryRoute) {
    std::mt19937_64 rng(23);
    checkRoutesAtThreshold(kRoutes, rng);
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

// 64-bit data with values of its own class take the element kernel.
using bitfcns::kBitsetMaskParallelFrom, bitfcns::kBitsetScalarValueParallelFrom,
    bitfcns::kBitsetSimdValuesParallelFrom, bitfcns::kBitsetThreeInputParallelFrom,
    bitfcns::kBitsetValuesParallelFrom;
const InPlaceCase kInPlaceCases[] = {
    {"scalar position, array of the data's own class", true, std::nullopt, true, true,
     kBitsetSimdValuesParallelFrom<std::uint32_t>, kBitsetValuesParallelFrom},
    {"scalar position, array of doubles", true, kaDOUBLE_CLASS, false, true, kBitsetValuesParallelFrom,
     kBitsetValuesParallelFrom},
    {"scalar position, scalar value", true, kaUINT64_CLASS, false, false, kBitsetMaskParallelFrom<std::uint32_t>,
     kBitsetMaskParallelFrom<std::uint64_t>},
    {"scalar position, absent value", true, std::nullopt, false, false, kBitsetMaskParallelFrom<std::uint32_t>,
     kBitsetMaskParallelFrom<std::uint64_t>},
    {"array of positions, scalar value", false, kaSINGLE_CLASS, false, false, kBitsetScalarValueParallelFrom,
     kBitsetScalarValueParallelFrom},
    {"array of positions, array of values", false, kaLOGICAL_CLASS, false, true, kBitsetThreeInputParallelFrom,
     kBitsetThreeInputParallelFrom},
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

TEST(BitsetThresholds, InPlaceAtParallelSizesOfWideData) {
    std::mt19937_64 rng(4096);
    for (const InPlaceCase& c : kInPlaceCases)
        for (unsigned width : {32u, 64u})
            forEachDataClassOfWidth(width, [&]<class A>(bitfcns::TypeTag<A>) { checkInPlace<A>(c, rng); });
}

}  // namespace
