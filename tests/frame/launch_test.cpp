// The kernels' launch routines: given an empty range or a count of 0, every
// family starts nothing and writes nothing; and an exception thrown by a
// body leaves the parallel launch with its own type.
#include "frame/launch.hpp"
#include "bitset/scalar_position.hpp"
#include "bitset/scalar_value.hpp"
#include "bitshift/shift_simd.hpp"
#include "ka/standin.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using bitfcns::IndexRange;

namespace {

// Differs from the input value 7 and from anything these kernels would make of it, such as 7 << 2
// = 28, so a stray write shows.
constexpr int kSentinel = 12345;

// One family's routine, called on out with nothing to compute.
struct EmptyCase {
    const char* name;
    // std::function hides the different signatures of the routines, so one loop can drive them
    // all. The captured locals must outlive the table, which they do inside the test.
    std::function<void(const int* in, int* out)> call;
};

TEST(LaunchRoutines, NothingToComputeStartsAndWritesNothing) {
    // The range [0, 0) holds no index. The parallel routines get it together with a body whose
    // count is 0; the serial routines and the launcher get only the count.
    const IndexRange none(0, 0, 1);
    const tbb::auto_partitioner part;
    const int one = 1;
    const int position = 3;
    // The bodies are aggregates filled by position: operands, output, strides, count, then
    // functors. A field added or moved in a body changes what these initialisers mean, and here
    // the count must remain 0.
    const EmptyCase cases[] = {
        {"parallelLaunch",
         [&](const int* in, int* out) {
             bitfcns::parallelLaunch(none, bitfcns::LeftShiftBody<int>{in, out, 1, 0, {2}, {2}}, part);
         }},
        {"unarySIMDSerial",
         [](const int* in, int* out) {
             bitfcns::unarySIMDSerial(bitfcns::LeftShiftBody<int>{in, out, 1, 0, {2}, {2}});
         }},
        {"intLeftShiftParallel",
         [&](const int* in, int* out) {
             bitfcns::intLeftShiftParallel<int>(none, bitfcns::LeftShiftBody<int>{in, out, 1, 0, {2}, {2}}, part);
         }},
        {"intRightShiftLauncher",
         [](const int* in, int* out) { bitfcns::intRightShiftLauncher<int>(in, out, 1, 0, 2); }},
        {"binarySIMDSerial",
         [&](const int* in, int* out) {
             bitfcns::binarySIMDSerial(bitfcns::IntBitorBody<int>{&one, in, out, 0, 1, 0, {}, {}});
         }},
        {"intBitorParallel",
         [&](const int* in, int* out) {
             bitfcns::intBitorParallel<int>(none, bitfcns::IntBitorBody<int>{&one, in, out, 0, 1, 0, {}, {}}, part);
         }},
        {"intBitandParallel",
         [&](const int* in, int* out) {
             bitfcns::intBitandParallel<int>(none, bitfcns::IntBitandBody<int>{&one, in, out, 0, 1, 0, {}, {}}, part);
         }},
        {"bitsetVVTSerial",
         [&](const int* in, int* out) {
             bitfcns::bitsetVVTSerial(bitfcns::BitsetVVTBody<int, int>{in, &position, out, 1, 1, 0, {}});
         }},
        {"bitsetVVFSerial",
         [&](const int* in, int* out) {
             bitfcns::bitsetVVFSerial(bitfcns::BitsetVVFBody<int, int>{in, &position, out, 1, 1, 0, {}});
         }},
        {"bitsetVVTParallel",
         [&](const int* in, int* out) {
             bitfcns::bitsetVVTParallel(none, bitfcns::BitsetVVTBody<int, int>{in, &position, out, 1, 1, 0, {}}, part);
         }},
        {"bitsetVVFParallel",
         [&](const int* in, int* out) {
             bitfcns::bitsetVVFParallel(none, bitfcns::BitsetVVFBody<int, int>{in, &position, out, 1, 1, 0, {}}, part);
         }},
    };
    const std::vector<int> in(64, 7);
    for (const EmptyCase& c : cases) {
        // New for each case, so a write by one routine is not blamed on the next.
        std::vector<int> out(64, kSentinel);
        // The launch counter is global and keeps running, so only its change across the call means
        // anything.
        const long before = kastandin::parallelLaunches();
        c.call(in.data(), out.data());
        EXPECT_EQ(kastandin::parallelLaunches(), before) << c.name;
        EXPECT_EQ(out, std::vector<int>(64, kSentinel)) << c.name;
    }
}

// A type of its own, so that the test can tell the body's exception from any other runtime_error
// raised on the way.
struct BodyFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes out[i] = i, and throws once it reaches index `at`.
struct ThrowingBody {
    int* out;
    std::size_t at;

    // Const because TBB calls its bodies that way and copies them freely. The copies share the
    // output through the pointer, and subranges do not overlap, so no two tasks write the same
    // element.
    void operator()(const IndexRange& r) const {
        for (std::size_t i = r.begin(); i != r.end(); ++i) {
            // The throw comes before the write, so element `at` keeps its old value.
            if (i == at) throw BodyFailure("index " + std::to_string(i));
            out[i] = static_cast<int>(i);
        }
    }
};

TEST(LaunchRoutines, AnExceptionLeavesTheLaunchWithItsOwnType) {
    const std::size_t n = 100000;
    std::vector<int> out(n, kSentinel);
    const ThrowingBody body{out.data(), n / 2};
    // Index 50000 lies well inside the range, so some subrange is bound to reach it unless the
    // launch is cancelled first, which only the exception does.
    EXPECT_THROW(bitfcns::parallelLaunch(IndexRange(0, n, 1), body, tbb::auto_partitioner()), BodyFailure);
    // The launch is over: the next one runs every index.
    const ThrowingBody whole{out.data(), n};
    bitfcns::parallelLaunch(IndexRange(0, n, 1), whole, tbb::auto_partitioner());
    // The first launch cannot have written index 50000, so at least that element proves that the
    // second one did the work.
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(out[i], static_cast<int>(i)) << i;
}

}  // namespace
