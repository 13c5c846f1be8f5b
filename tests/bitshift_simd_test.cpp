// The one-operand SIMD loop with the shift functors, in its SSE2 and AVX2
// forms: every length up to 3 vectors of 32 bytes + 1, the alignments of
// input and output, the stride cases, the parallel subranges, and the
// serial-or-parallel thresholds of every shift kernel.
#include "bitshift/shift_array.hpp"
#include "bitshift/shift_simd.hpp"
#include "bitshift_model.hpp"
#include "kit/sse2.hpp"
#include "simd_forms.hpp"
#include "simd_test_functors.hpp"
#include "simd_test_lanes.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace testing_support;
using bitfcns::IntLeftShiftFtor;
using bitfcns::IntLeftShiftSSE2Ftor;
using bitfcns::IntRightShiftFtor;
using bitfcns::IntRightShiftSSE2Ftor;
using simd_forms::forEachForm;

namespace {

// The constructor of Guarded fills the whole buffer with this byte, the used part included, so an
// output byte that was not written still holds it.
constexpr unsigned char kGuard = 0xA5;

// An aligned buffer of T with guard bytes on both sides of the used part.
template <class T>
struct Guarded {
    // Guard bytes kept before the first possible start of the data, whatever the alignment turns
    // out to be.
    static constexpr std::size_t pad = 64;
    std::vector<unsigned char> bytes;
    // Distance from the start of bytes to the data. It fits this allocation only: a copy would
    // have a buffer at another address, and the same distance could then miss the 32-byte
    // boundary.
    std::size_t offsetBytes;
    // The offset counts elements from a 32-byte boundary. Aligning takes up to 31 bytes and the
    // offsets used here stay below 32 bytes, so the extra 64 bytes cover both and the second pad
    // remains behind the data.
    Guarded(std::size_t elements, std::size_t offsetElements)
        : bytes(2 * pad + 64 + (elements + 1) * sizeof(T) * 3, kGuard) {
        const auto base = reinterpret_cast<std::uintptr_t>(bytes.data()) + pad;
        // The outer remainder turns a step of 32 into 0 when the base is already aligned. With
        // base % 32 equal to 16 the step is 16, and an offset of 3 shorts then adds 6 bytes.
        offsetBytes = pad + ((32 - base % 32) % 32) + offsetElements * sizeof(T);
    }
    T* data() { return reinterpret_cast<T*>(bytes.data() + offsetBytes); }
    // Every byte outside [data, data + usedBytes) still holds the guard.
    bool guardsIntact(std::size_t usedBytes) const {
        // The scan covers the whole allocation, so a write before the start is found as well as
        // one past the end. Gaps between strided outputs lie inside usedBytes and have to be
        // checked separately.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if ((i < offsetBytes || i >= offsetBytes + usedBytes) && bytes[i] != kGuard) return false;
        return true;
    }
};

// Strides count elements, not bytes. An input stride of 0 reads the same element for every output.
struct StrideCase {
    const char* name;
    std::size_t inStride;
    std::size_t outStride;
};
// The order matters: everyCount takes the first three entries, which must have an output stride of
// 1 because its output array has no room for gaps.
constexpr StrideCase kStrides[] = {{"contiguous", 1, 1}, {"repeated input", 0, 1}, {"input stride 2", 2, 1},
                                   {"output stride 3", 1, 3}, {"both strided", 2, 2}};

// Runs the loop for one functor pair, in each form, over every length up to
// three 32-byte vectors + 1, every output offset within 32 bytes with an
// input offset equal to it, 16 bytes from it and one element from it, and
// every stride case, and compares each output with the model.
template <class T, bool Left>
void sweepLoop(int count) {
    // Elements in 32 bytes, used for both forms, so the SSE2 form is swept over up to six of its
    // own 16-byte vectors.
    constexpr std::size_t L = 32 / sizeof(T);
    const auto source = bitshift_model::sampleData<T>(3 * L + 1, 7 + count);
    // The functors take a non-negative count and have a fixed direction, while the reference reads
    // the direction from the sign.
    const long double s = Left ? count : -count;
    forEachForm([&](const char* form, auto wrap) {
        for (const auto& st : kStrides) {
            for (std::size_t n = 0; n <= 3 * L + 1; ++n) {
                for (std::size_t outOff = 0; outOff < L; ++outOff) {
                    // For shorts, L is 16 and an output offset of 3 gives input offsets 3, 11 and
                    // 4: equal alignment, alignment equal modulo 16 but not modulo 32, and no
                    // common alignment.
                    for (std::size_t inOff : {outOff, (outOff + L / 2) % L, (outOff + 1) % L}) {
                        // A repeated input needs its single element even when n is 0.
                        const std::size_t inSpan = st.inStride == 0 ? 1 : n * st.inStride;
                        // New buffers for each combination, so that guard bytes overwritten by one
                        // run cannot hide or cause a failure in the next.
                        Guarded<T> in(inSpan, inOff), out(n * st.outStride, outOff);
                        for (std::size_t i = 0; i < inSpan; ++i) in.data()[i] = source[i % source.size()];
                        if constexpr (Left)
                            bitfcns::unarySIMDLoop(out.data(), in.data(), st.outStride, st.inStride, n,
                                                   wrap(IntLeftShiftSSE2Ftor{count}), IntLeftShiftFtor<T>{count});
                        else
                            bitfcns::unarySIMDLoop(out.data(), in.data(), st.outStride, st.inStride, n,
                                                   wrap(IntRightShiftSSE2Ftor{count}), IntRightShiftFtor<T>{count});
                        // The used part ends with the last element written, not with its stride,
                        // so the gap after it counts as guard. Five outputs at stride 3 use 13
                        // elements. For n = 0 the subtraction would wrap, hence the separate case.
                        const std::size_t used = n == 0 ? 0 : ((n - 1) * st.outStride + 1) * sizeof(T);
                        ASSERT_TRUE(out.guardsIntact(used))
                            << form << " " << st.name << " n=" << n << " offsets " << inOff << "," << outOff;
                        for (std::size_t i = 0; i < n; ++i) {
                            // The last element is left out because the bytes behind it were
                            // already covered by guardsIntact.
                            if (st.outStride != 1 && i + 1 < n) {
                                // Gaps between strided outputs stay untouched.
                                const auto* gap =
                                    reinterpret_cast<const unsigned char*>(out.data() + i * st.outStride + 1);
                                // The gap is compared byte by byte: at stride 3, shorts have 4
                                // untouched bytes after each output.
                                for (std::size_t g = 0; g < (st.outStride - 1) * sizeof(T); ++g)
                                    ASSERT_EQ(gap[g], kGuard) << st.name;
                            }
                            ASSERT_EQ(out.data()[i * st.outStride],
                                      reference::shiftOf<T>(in.data()[i * st.inStride], s))
                                << form << " " << st.name << " n=" << n << " offsets " << inOff << "," << outOff
                                << " i=" << i << " count " << count;
                        }
                    }
                }
            }
        }
    });
}

// Left counts start at 1 and right counts at 0, so a shift by nothing is run through the
// right-shift functors only. For 8-bit types the left counts are 1, 3, 5 and 7, and the right
// counts 0, 1, 4 and 7.
template <class T>
void sweepType() {
    constexpr int w = sizeof(T) * 8;
    for (int c : {1, 3, w / 2 + 1, w - 1}) sweepLoop<T, true>(c);
    for (int c : {0, 1, w / 2, w - 1}) sweepLoop<T, false>(c);
}

TEST(UnarySIMDLoop, LengthsAlignmentsAndStrides) {
    forEachIntegerType([](auto t) { sweepType<typename decltype(t)::type>(); });
}

// The vector and scalar forms agree on every 8-bit value and count.
TEST(UnarySIMDLoop, EightBitLanesAgreeOnEveryValue) {
    // Both sides start on a 32-byte boundary, and 256 bytes make exactly 8 vectors of 32 bytes or
    // 16 of 16.
    alignas(32) unsigned char u[256], uo[256];
    alignas(32) signed char s[256], so[256];
    for (int i = 0; i < 256; ++i) {
        u[i] = static_cast<unsigned char>(i);
        // The cast wraps the upper half to negative values, 200 becoming -56, so the signed array
        // also holds each of its 256 values once.
        s[i] = static_cast<signed char>(i);
    }
    forEachForm([&](const char* form, auto wrap) {
        for (int c = 0; c < 8; ++c) {
            // As in sweepType, the left functors are given no count of 0.
            if (c > 0) {
                bitfcns::unarySIMDLoop(uo, u, 1, 1, 256, wrap(IntLeftShiftSSE2Ftor{c}),
                                       IntLeftShiftFtor<unsigned char>{c});
                bitfcns::unarySIMDLoop(so, s, 1, 1, 256, wrap(IntLeftShiftSSE2Ftor{c}),
                                       IntLeftShiftFtor<signed char>{c});
                for (int i = 0; i < 256; ++i) {
                    ASSERT_EQ(uo[i], reference::shiftOf<unsigned char>(u[i], c)) << form << " " << i << " << " << c;
                    ASSERT_EQ(so[i], reference::shiftOf<signed char>(s[i], c)) << form << " " << i << " << " << c;
                }
            }
            // The outputs of the left shift are reused; each run writes all 256 elements, so
            // nothing from the run before can pass for a result.
            bitfcns::unarySIMDLoop(uo, u, 1, 1, 256, wrap(IntRightShiftSSE2Ftor{c}),
                                   IntRightShiftFtor<unsigned char>{c});
            bitfcns::unarySIMDLoop(so, s, 1, 1, 256, wrap(IntRightShiftSSE2Ftor{c}), IntRightShiftFtor<signed char>{c});
            for (int i = 0; i < 256; ++i) {
                ASSERT_EQ(uo[i], reference::shiftOf<unsigned char>(u[i], -c)) << form << " " << i << " >> " << c;
                ASSERT_EQ(so[i], reference::shiftOf<signed char>(s[i], -c)) << form << " " << i << " >> " << c;
            }
        }
    });
}

// Every count that reaches the kernels, for the wider lanes (8-bit lanes:
// above, on every value): vectors and the scalar tail of aligned data, and
// the buffered vectors of a repeated and a strided input.
template <class T>
void everyCount() {
    // The counts run from 0 to w - 1. A count of w or more is not given to these functors here.
    constexpr int w = sizeof(T) * 8;
    constexpr std::size_t L = 32 / sizeof(T);
    // One element more than whole vectors, so the scalar functor always has at least one element
    // to finish: for shorts, 65 elements are 4 vectors of 32 bytes and 1 left over.
    constexpr std::size_t n = 4 * L + 1;
    // Twice n, because the input stride of 2 reads up to index 2n - 2.
    const auto data = bitshift_model::sampleData<T>(2 * n, w);
    alignas(32) T out[n];
    forEachForm([&](const char* form, auto wrap) {
        for (int c = 0; c < w; ++c) {
            for (const StrideCase& st : {kStrides[0], kStrides[1], kStrides[2]}) {
                if (c > 0) {
                    bitfcns::unarySIMDLoop(out, data.data(), 1, st.inStride, n, wrap(IntLeftShiftSSE2Ftor{c}),
                                           IntLeftShiftFtor<T>{c});
                    // At stride 0 each output is compared with the shift of data[0].
                    for (std::size_t i = 0; i < n; ++i)
                        ASSERT_EQ(out[i], reference::shiftOf<T>(data[i * st.inStride], c))
                            << form << " " << st.name << " << " << c;
                }
                bitfcns::unarySIMDLoop(out, data.data(), 1, st.inStride, n, wrap(IntRightShiftSSE2Ftor{c}),
                                       IntRightShiftFtor<T>{c});
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(out[i], reference::shiftOf<T>(data[i * st.inStride], -c))
                        << form << " " << st.name << " >> " << c;
            }
        }
    });
}

// One signed and one unsigned type for each width, since a right shift fills with the sign in one
// and with zeros in the other.
TEST(UnarySIMDLoop, EveryCountOfWiderLanes) {
    everyCount<unsigned short>();
    everyCount<short>();
    everyCount<unsigned int>();
    everyCount<int>();
    everyCount<unsigned long>();
    everyCount<long>();
}

TEST(UnarySIMDLoop, InPlace) {
    forEachForm([](const char* form, auto wrap) {
        // In shorts, 1 starts 2 bytes into the data and 8 starts 16 bytes in, which leaves the
        // alignment modulo 16 unchanged.
        for (std::size_t from : {1, 8}) {
            auto data = bitshift_model::sampleData<short>(203, 3);
            std::vector<short> expected(data.size());
            // The expected values have to be taken before the loop runs, because it overwrites its
            // own input.
            for (std::size_t i = 0; i < data.size(); ++i) expected[i] = reference::shiftOf<short>(data[i], -5);
            bitfcns::unarySIMDLoop(data.data() + from, data.data() + from, 1, 1, data.size() - from,
                                   wrap(IntRightShiftSSE2Ftor{5}), IntRightShiftFtor<short>{5});
            // The elements before the start were not shifted, so they are dropped from both
            // vectors before the whole-vector comparison.
            data.erase(data.begin(), data.begin() + from);
            expected.erase(expected.begin(), expected.begin() + from);
            EXPECT_EQ(data, expected) << form << " from " << from;
        }
    });
}

// A body called on a subrange [b, e) writes exactly out[b, e).
TEST(ShiftBodies, SubrangesWriteTheirOwnElements) {
    // All shifts in the array equal the scalar count of 3 used below, so one expected value serves
    // both bodies.
    const auto data = bitshift_model::sampleData<int>(100, 11);
    const std::vector<int> shifts(100, 3);
    struct Subrange {
        std::size_t b, e;
    };
    // An empty range, the whole, a single element in the middle, a range with both ends inside,
    // and the last element alone.
    for (const Subrange p : {Subrange{0, 0}, Subrange{0, 100}, Subrange{13, 14}, Subrange{5, 77}, Subrange{99, 100}}) {
        std::vector<int> outSimd(100, 12345), outPair(100, 12345);
        // Both bodies hold pointers to the start of the whole arrays and find their part from the
        // range they are called with, so one body can serve many subranges.
        const bitfcns::LeftShiftBody<int> simd{data.data(), outSimd.data(), 1, 100, IntLeftShiftSSE2Ftor{3},
                                               IntLeftShiftFtor<int>{3}};
        // The 32 is the bit width of int, passed here as a number for the element operation.
        const bitfcns::bitfcnsTwoInputVectorOp<int, int, bitfcns::bitshiftVVFtor<int, int>> pair{
            data.data(), shifts.data(), outPair.data(), 1, 1, 100, {32}};
        simd(bitfcns::IndexRange(p.b, p.e, 1));
        pair(bitfcns::IndexRange(p.b, p.e, 1));
        for (std::size_t i = 0; i < 100; ++i) {
            // Elements outside the range must keep the 12345 they were filled with, which shows a
            // write on either side of it.
            const int expected = (i >= p.b && i < p.e) ? reference::shiftOf<int>(data[i], 3) : 12345;
            ASSERT_EQ(outSimd[i], expected) << i;
            ASSERT_EQ(outPair[i], expected) << i;
        }
    }
    // An empty parallel range starts nothing.
    std::vector<int> out(1, 7);
    const bitfcns::LeftShiftBody<int> body{data.data(), out.data(), 1, 0, IntLeftShiftSSE2Ftor{3},
                                           IntLeftShiftFtor<int>{3}};
    // One reading of the counter before both calls: a launch by either of them would change it.
    // The 7 in out shows in the same way that the body wrote nothing.
    const long launches = kastandin::parallelLaunches();
    bitfcns::parallelLaunch(bitfcns::IndexRange(0, 0, 1), body, tbb::auto_partitioner());
    bitfcns::serialOrParallel(0, 1, body);
    EXPECT_EQ(kastandin::parallelLaunches(), launches);
    EXPECT_EQ(out[0], 7);
}

// Thresholds: n - 1 and n around each kernel family's first parallel count,
// through the gateway, with the number of parallel launches each makes.
struct ThresholdCase {
    const char* name;
    std::int32_t aCls;
    std::int32_t nCls;
    // Selects a row of n equal shifts instead of a scalar, which is held to the array threshold
    // rather than to the one of the data class.
    bool arrayShift;
    double shift;
    std::size_t parallelFrom;  // 0: serial at every size
};

// Makes four calls for each case: two sizes, each with a new output and in place. The types come
// from visitShiftPair and have to match the class ids in the row, since the output is read through
// a pointer to A.
template <class A, class N>
void runThreshold(const ThresholdCase& c) {
    // Guards against 0 - 1 wrapping to a huge size when the case has no threshold.
    const std::size_t sizes[] = {c.parallelFrom == 0 ? 1000000 : c.parallelFrom - 1,
                                 c.parallelFrom == 0 ? 1000001 : c.parallelFrom};
    for (std::size_t n : sizes) {
        std::vector<A> data(n);
        std::mt19937_64 rng(n);
        for (auto& x : data) x = static_cast<A>(rng());
        // The shift operand is built once for a size and used by both passes; only the data
        // operand is rebuilt.
        auto s = c.arrayShift ? row<N>(std::vector<N>(n, static_cast<N>(c.shift))) : scalar<N>(static_cast<N>(c.shift));
        // Into a new output, and in place into A's reusable storage.
        for (bool inPlace : {false, true}) {
            auto a = row<A>(data);
            if (inPlace) kastandin::setFlags(a.get(), kaFlagStorageReusable);
            // Read directly before the call and again directly after it, so that building the
            // operands and checking the results stay outside the count.
            const long before = kastandin::parallelLaunches();
            auto o = call(intlogicBitShiftFcn, args(a, s));
            const long launches = kastandin::parallelLaunches() - before;
            ASSERT_TRUE(o.ok()) << c.name << ": " << o.error;
            EXPECT_EQ(o.out->data == a->data, inPlace) << c.name;
            // Exactly one launch is expected from the threshold on, and none at one element less.
            EXPECT_EQ(launches, (c.parallelFrom != 0 && n >= c.parallelFrom) ? 1 : 0) << c.name << " n=" << n;
            const A* got = static_cast<const A*>(o.out->data);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(got[i], reference::shiftOf<A>(data[i], c.shift))
                    << c.name << " n=" << n << " i=" << i << (inPlace ? " in place" : "");
        }
    }
}

TEST(BitshiftThresholds, SerialBelowParallelFrom) {
    // Each data class takes its own scalar threshold and the two array cases share one. The shift
    // classes vary from row to row, and negative shifts appear only with signed or floating-point
    // classes, which can hold them.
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
        // Turns the two ids into type tags, so each row runs the template instance for its pair.
        bitshift_model::visitShiftPair(c.aCls, c.nCls, [&](auto ta, auto tn) {
            runThreshold<typename decltype(ta)::type, typename decltype(tn)::type>(c);
        });
    }
}

}  // namespace

namespace {

// The loop's shape: fewer than 16 bytes of elements and mismatched
// alignments go to the scalar form; otherwise a scalar peel to the first
// element aligned to the vector width (16 bytes, or 32 for AVX2: reached
// where input and output agree modulo 16), whole vectors, and a scalar tail
// (strided: 16-byte vectors from the start in either form).
template <class T>
void checkLoopShape() {
    // Elements in a 16-byte vector. This stays the unit for the shortest vector run and for the
    // alignment test in both forms.
    constexpr std::size_t L16 = 16 / sizeof(T);
    forEachForm([](const char* form, auto wrap) {
        const std::size_t L = std::string(form) == "AVX2" ? 2 * L16 : L16;
        for (std::size_t n = 0; n <= 3 * L + 1; ++n) {
            for (std::size_t inOff = 0; inOff < L; ++inOff) {
                for (std::size_t outOff = 0; outOff < L; ++outOff) {
                    // The input keeps its guard fill: only the mark left by each functor matters,
                    // 1 from the vector one and 2 from the scalar one.
                    Guarded<T> in(n, inOff), out(n, outOff);
                    bitfcns::unarySIMDLoop(out.data(), in.data(), 1, 1, n, wrap(simd_test::VectorMark{}),
                                           simd_test::ScalarMark<T>{});
                    // Input and output have to agree modulo 16 bytes only, even in the AVX2 form,
                    // where their offsets may still differ by half a vector.
                    const bool together = inOff % L16 == outOff % L16;
                    // For shorts in the AVX2 form, with output offset 5, input offset 13 and n =
                    // 40, the offsets agree modulo 8, so 11 elements are peeled. One vector of 16
                    // follows, up to 27, and the last 13 are scalar.
                    const std::size_t peel = (!together || n < L16) ? n : std::min(n, (L - outOff) % L);
                    const std::size_t vectorEnd = peel + (n - peel) / L * L;
                    for (std::size_t i = 0; i < n; ++i)
                        ASSERT_EQ(out.data()[i], (i >= peel && i < vectorEnd) ? T{1} : T{2})
                            << form << " n=" << n << " offsets " << inOff << "," << outOff << " i=" << i;
                }
            }
            // Both buffers start one element off the boundary, yet no peel is expected for these
            // strides.
            for (std::size_t inStride : {0, 2}) {
                Guarded<T> in(2 * n + 1, 1), out(n, 1);
                bitfcns::unarySIMDLoop(out.data(), in.data(), 1, inStride, n, wrap(simd_test::VectorMark{}),
                                       simd_test::ScalarMark<T>{});
                // Rounds down to 16-byte vectors in the AVX2 form as well: 15 shorts give 8 from a
                // vector and 7 from the scalar tail.
                const std::size_t vectorEnd = n < L16 ? 0 : n / L16 * L16;
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(out.data()[i], i < vectorEnd ? T{1} : T{2})
                        << form << " stride " << inStride << " n=" << n;
            }
        }
    });
}

// One type for each element size of 1, 2, 4 and 8 bytes, as the expected shape depends only on the
// size.
TEST(UnarySIMDLoop, PeelVectorsAndTail) {
    checkLoopShape<unsigned char>();
    checkLoopShape<short>();
    checkLoopShape<int>();
    checkLoopShape<unsigned long>();
}

}  // namespace

namespace {

// Runs whose vector stores reach the streaming size, from an aligned and a
// misaligned start, with a tail: every element as the model gives it, and
// nothing written past the last one.
template <class T>
void longRun(int count, std::size_t offset) {
    // The threshold is in bytes, so it is divided by the element size. The 37 extra elements
    // exceed the longest peel, which is 31 elements for bytes in 32-byte vectors, and leave a
    // tail.
    const std::size_t n = bitfcns::kStreamingStoresFrom / sizeof(T) + 37;
    std::vector<T> in = bitshift_model::sampleData<T>(n + offset, 17);
    forEachForm([&](const char* form, auto wrap) {
        // One element more than the run needs, kept at 42 to show a store past the end.
        std::vector<T> out(n + offset + 1, T{42});
        // Input and output are moved by the same offset, so their alignment relative to each other
        // is the same for both starts.
        bitfcns::unarySIMDLoop(out.data() + offset, in.data() + offset, 1, 1, n, wrap(IntRightShiftSSE2Ftor{count}),
                               IntRightShiftFtor<T>{count});
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(out[offset + i], reference::shiftOf<T>(in[offset + i], -count)) << form << " i=" << i;
        EXPECT_EQ(out[offset + n], T{42}) << form;
    });
}

TEST(UnarySIMDLoop, LongRunsStreamTheirStores) {
    for (std::size_t offset : {0, 1}) {
        longRun<unsigned char>(3, offset);
        longRun<int>(7, offset);
        longRun<long>(5, offset);
    }
}

}  // namespace

namespace {

// The pieces of a body whose whole output reaches the size from which a
// parallel run streams: pieces at odd boundaries, each written exactly.
TEST(ShiftBodies, PiecesOfALargeWholeStreamTheirStores) {
    // Here the size that matters is that of the whole output, also in bytes. The pieces below are
    // much shorter than the whole, down to 3 elements.
    const std::size_t n = bitfcns::kStreamingWholeFrom / sizeof(long) + 5;
    const std::vector<long> in = bitshift_model::sampleData<long>(n, 23);
    forEachForm([&](const char* form, auto wrap) {
        std::vector<long> out(n, 42);
        const auto f = wrap(IntRightShiftSSE2Ftor{9});
        // The type of the wrapped functor differs between the forms, so the body is named through
        // decltype. It is given the whole length n besides the range of each call, since a piece
        // alone does not tell how large the output is.
        const bitfcns::bitfcnsUnarySIMDVectorOp<long, decltype(f), IntRightShiftFtor<long>> body{
            in.data(), out.data(), 1, n, f, IntRightShiftFtor<long>{9}};
        // The cuts must rise from 0 to n without a gap for each element to be written once. Most
        // are placed off the vector boundaries, so neighbouring pieces meet inside a vector's
        // width.
        const std::size_t cuts[] = {0, 3, 1001, n / 2 + 1, n - 7, n};
        // The pieces run one after another on this thread, which keeps the cuts fixed instead of
        // leaving them to a parallel scheduler.
        for (std::size_t p = 0; p + 1 < std::size(cuts); ++p) body(bitfcns::IndexRange(cuts[p], cuts[p + 1], 1));
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(out[i], reference::shiftOf<long>(in[i], -9)) << form << " i=" << i;
    });
}

}  // namespace
