// bitshift's bodies over a subrange of their output: a one-count body and
// an array-of-shifts body write exactly their own elements, an empty parallel
// range starts nothing, and the pieces of an output large enough to be
// streamed are each written exactly.
#include "bitshift/shift_array.hpp"
#include "bitshift/shift_simd.hpp"
#include "support/bitshift_model.hpp"
#include "support/records.hpp"
#include "support/targets.hpp"

#include <gtest/gtest.h>

#include <vector>

using bitfcns::IntLeftShiftFtor;
using bitfcns::IntLeftShiftSSE2Ftor;
using bitfcns::IntRightShiftFtor;
using bitfcns::IntRightShiftSSE2Ftor;
using testing_support::forEachTarget;

namespace {

// A body called on a subrange [b, e) writes exactly out[b, e).
TEST(ShiftBodies, SubrangesWriteTheirOwnElements) {
    const auto data = bitshift_model::sampleData<int>(100, 11);
    const std::vector<int> shifts(100, 3);
    struct Subrange {
        std::size_t b, e;
    };
    for (const Subrange p : {Subrange{0, 0}, Subrange{0, 100}, Subrange{13, 14}, Subrange{5, 77}, Subrange{99, 100}}) {
        std::vector<int> outSimd(100, 12345), outPair(100, 12345);
        const bitfcns::LeftShiftBody<int> simd{data.data(), outSimd.data(), 1, 100, IntLeftShiftSSE2Ftor{3},
                                               IntLeftShiftFtor<int>{3}};
        const bitfcns::bitfcnsTwoInputVectorOp<int, int, bitfcns::bitshiftVVFtor<int, int>> pair{
            data.data(), shifts.data(), outPair.data(), 1, 1, 100, {32}};
        simd(bitfcns::IndexRange(p.b, p.e, 1));
        pair(bitfcns::IndexRange(p.b, p.e, 1));
        for (std::size_t i = 0; i < 100; ++i) {
            const int expected = (i >= p.b && i < p.e) ? reference::shiftOf<int>(data[i], 3) : 12345;
            ASSERT_EQ(outSimd[i], expected) << i;
            ASSERT_EQ(outPair[i], expected) << i;
        }
    }
    // An empty parallel range starts nothing.
    std::vector<int> out(1, 7);
    const bitfcns::LeftShiftBody<int> body{data.data(), out.data(), 1, 0, IntLeftShiftSSE2Ftor{3},
                                           IntLeftShiftFtor<int>{3}};
    const long launches = kastandin::parallelLaunches();
    bitfcns::parallelLaunch(bitfcns::IndexRange(0, 0, 1), body, tbb::auto_partitioner());
    bitfcns::serialOrParallel(0, 1, body);
    EXPECT_EQ(kastandin::parallelLaunches(), launches);
    EXPECT_EQ(out[0], 7);
}

// The pieces of a body whose whole output reaches the size from which a
// parallel run streams: pieces at odd boundaries, each written exactly.
TEST(ShiftBodies, PiecesOfALargeWholeStreamTheirStores) {
    const std::size_t n = bitfcns::kStreamingWholeFrom / sizeof(long) + 5;
    const std::vector<long> in = bitshift_model::sampleData<long>(n, 23);
    forEachTarget([&](const char* form) {
        std::vector<long> out(n, 42);
        const auto f = IntRightShiftSSE2Ftor{9};
        const bitfcns::bitfcnsUnarySIMDVectorOp<long, decltype(f), IntRightShiftFtor<long>> body{
            in.data(), out.data(), 1, n, f, IntRightShiftFtor<long>{9}};
        const std::size_t cuts[] = {0, 3, 1001, n / 2 + 1, n - 7, n};
        for (std::size_t p = 0; p + 1 < std::size(cuts); ++p) body(bitfcns::IndexRange(cuts[p], cuts[p + 1], 1));
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(out[i], reference::shiftOf<long>(in[i], -9)) << form << " i=" << i;
    });
}

}  // namespace
