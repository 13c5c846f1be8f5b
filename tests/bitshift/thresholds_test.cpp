// bitshift through its gateway at n - 1 and n around each kernel family's
// first parallel count, into a new output and in place, with the number of
// parallel launches each call makes.
#include "bitshift/thresholds.hpp"
#include "support/bitshift_model.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace testing_support;

namespace {

// One row of the table below. The two class ids are run-time values that visitShiftPair turns into
// the types A and N, and the launch count expected from the call follows from parallelFrom alone.
struct ThresholdCase {
    const char* name;
    std::int32_t aCls;
    std::int32_t nCls;
    // True wraps the shift in a row of n equal values, so the results match those of a scalar
    // shift while the array path is taken.
    bool arrayShift;
    // Positive shifts left, negative right. It must be exact in the shift class, since the operand
    // is cast to N while the expected value uses this double.
    double shift;
    std::size_t parallelFrom;  // 0: serial at every size
};

template <class A, class N>
void runThreshold(const ThresholdCase& c) {
    // A case that never goes parallel has no n - 1 to test, and 0 - 1 would wrap in std::size_t,
    // so it gets two large sizes instead.
    const std::size_t sizes[] = {c.parallelFrom == 0 ? 1000000 : c.parallelFrom - 1,
                                 c.parallelFrom == 0 ? 1000001 : c.parallelFrom};
    for (std::size_t n : sizes) {
        std::vector<A> data(n);
        // Seeding with n gives each size its own repeatable data.
        std::mt19937_64 rng(n);
        for (auto& x : data) x = static_cast<A>(rng());
        auto s = c.arrayShift ? row<N>(std::vector<N>(n, static_cast<N>(c.shift))) : scalar<N>(static_cast<N>(c.shift));
        // Into a new output, and in place into A's reusable storage.
        for (bool inPlace : {false, true}) {
            // A fresh array for each pass, because the in-place pass may overwrite it. The vector
            // data keeps the original values for the final comparison.
            auto a = row<A>(data);
            if (inPlace) kastandin::setFlags(a.get(), kaFlagStorageReusable);
            // The launch counter is cumulative, so only the difference across this one call
            // counts.
            const long before = kastandin::parallelLaunches();
            auto o = call(intlogicBitShiftFcn, args(a, s));
            const long launches = kastandin::parallelLaunches() - before;
            // This has to come before o.out is read. A fatal failure leaves only this function, so
            // the remaining cases still run.
            ASSERT_TRUE(o.ok()) << c.name << ": " << o.error;
            // Checks both directions: the buffer is shared with the reusable input, and is a
            // different one otherwise.
            EXPECT_EQ(o.out->data == a->data, inPlace) << c.name;
            EXPECT_EQ(launches, (c.parallelFrom != 0 && n >= c.parallelFrom) ? 1 : 0) << c.name << " n=" << n;
            const A* got = static_cast<const A*>(o.out->data);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(got[i], reference::shiftOf<A>(data[i], c.shift))
                    << c.name << " n=" << n << " i=" << i << (inPlace ? " in place" : "");
        }
    }
}

TEST(BitshiftThresholds, SerialBelowParallelFrom) {
    // Shifts of width - 1, such as 7 for int8 or -31 for uint32, are the last ones before a fill;
    // -8 for int8, -64 for int64 and 16 for uint16 lie exactly at the width. A shift of 0 is
    // expected to go parallel for uint64 but stay serial for int64.
    const ThresholdCase cases[] = {
        {"int8 left", kaINT8_CLASS, kaINT8_CLASS, false, 3, bitfcns::kBitshiftScalarParallelFrom<std::int8_t>},
        {"uint8 right", kaUINT8_CLASS, kaDOUBLE_CLASS, false, -3, bitfcns::kBitshiftScalarParallelFrom<std::uint8_t>},
        {"int16 left", kaINT16_CLASS, kaINT32_CLASS, false, 5, bitfcns::kBitshiftScalarParallelFrom<std::int16_t>},
        {"uint16 right", kaUINT16_CLASS, kaINT16_CLASS, false, -5, bitfcns::kBitshiftScalarParallelFrom<std::uint16_t>},
        {"uint32 left", kaUINT32_CLASS, kaUINT8_CLASS, false, 9, bitfcns::kBitshiftScalarParallelFrom<std::uint32_t>},
        {"int32 right", kaINT32_CLASS, kaSINGLE_CLASS, false, -9, bitfcns::kBitshiftScalarParallelFrom<std::int32_t>},
        {"int64 left", kaINT64_CLASS, kaINT64_CLASS, false, 33, bitfcns::kBitshiftScalarParallelFrom<std::int64_t>},
        {"uint64 right", kaUINT64_CLASS, kaUINT64_CLASS, false, 0, bitfcns::kBitshiftScalarParallelFrom<std::uint64_t>},
        {"uint8 left", kaUINT8_CLASS, kaINT16_CLASS, false, 7, bitfcns::kBitshiftScalarParallelFrom<std::uint8_t>},
        {"int8 right", kaINT8_CLASS, kaDOUBLE_CLASS, false, -7, bitfcns::kBitshiftScalarParallelFrom<std::int8_t>},
        {"uint16 left", kaUINT16_CLASS, kaSINGLE_CLASS, false, 15, bitfcns::kBitshiftScalarParallelFrom<std::uint16_t>},
        {"int16 right", kaINT16_CLASS, kaINT64_CLASS, false, -15, bitfcns::kBitshiftScalarParallelFrom<std::int16_t>},
        {"int32 left", kaINT32_CLASS, kaUINT32_CLASS, false, 31, bitfcns::kBitshiftScalarParallelFrom<std::int32_t>},
        {"uint32 right", kaUINT32_CLASS, kaINT8_CLASS, false, -31, bitfcns::kBitshiftScalarParallelFrom<std::uint32_t>},
        {"uint64 left", kaUINT64_CLASS, kaUINT64_CLASS, false, 63, bitfcns::kBitshiftScalarParallelFrom<std::uint64_t>},
        {"uint64 right by 63", kaUINT64_CLASS, kaINT32_CLASS, false, -63, bitfcns::kBitshiftScalarParallelFrom<std::uint64_t>},
        {"int64 right is serial", kaINT64_CLASS, kaINT8_CLASS, false, -7, 0},
        {"int64 copy is serial", kaINT64_CLASS, kaDOUBLE_CLASS, false, 0, 0},
        {"int64 right by 63 is serial", kaINT64_CLASS, kaINT64_CLASS, false, -63, 0},
        {"sign fill is serial", kaINT32_CLASS, kaINT32_CLASS, false, -40, 0},
        {"int8 sign fill is serial", kaINT8_CLASS, kaINT16_CLASS, false, -8, 0},
        {"int64 sign fill is serial", kaINT64_CLASS, kaDOUBLE_CLASS, false, -64, 0},
        {"zero fill is serial", kaUINT16_CLASS, kaDOUBLE_CLASS, false, 16, 0},
        {"array of shifts", kaINT16_CLASS, kaDOUBLE_CLASS, true, -3, bitfcns::kBitshiftArrayParallelFrom},
        {"array of shifts, 64-bit", kaUINT64_CLASS, kaINT8_CLASS, true, 60, bitfcns::kBitshiftArrayParallelFrom},
    };
    for (const auto& c : cases) {
        bitshift_model::visitShiftPair(c.aCls, c.nCls, [&](auto ta, auto tn) {
            runThreshold<typename decltype(ta)::type, typename decltype(tn)::type>(c);
        });
    }
}

}  // namespace
