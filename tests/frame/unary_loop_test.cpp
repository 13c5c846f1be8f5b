// The one-operand SIMD loop with the shift functors, in its SSE2 and AVX2
// forms: every length up to 3 vectors of 32 bytes + 1, the alignments of
// input and output, the stride cases, in place, the loop's peel, vectors and
// tail, and runs long enough to stream their stores.
#include "bitshift/shift_array.hpp"
#include "bitshift/shift_simd.hpp"
#include "support/bitshift_model.hpp"
#include "kit/sse2.hpp"
#include "support/targets.hpp"
#include "loop_functors.hpp"
#include "loop_functor_lanes.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace testing_support;
using bitfcns::IntLeftShiftFtor;
using bitfcns::IntLeftShiftSSE2Ftor;
using bitfcns::IntRightShiftFtor;
using bitfcns::IntRightShiftSSE2Ftor;
using testing_support::forEachTarget;

namespace {

constexpr unsigned char kGuard = 0xA5;

// An aligned buffer of T with guard bytes on both sides of the used part.
template <class T>
struct Guarded {
    static constexpr std::size_t pad = 64;
    std::vector<unsigned char> bytes;
    std::size_t offsetBytes;
    Guarded(std::size_t elements, std::size_t offsetElements)
        : bytes(2 * pad + 64 + (elements + 1) * sizeof(T) * 3, kGuard) {
        const auto base = reinterpret_cast<std::uintptr_t>(bytes.data()) + pad;
        offsetBytes = pad + ((32 - base % 32) % 32) + offsetElements * sizeof(T);
    }
    T* data() { return reinterpret_cast<T*>(bytes.data() + offsetBytes); }
    // Every byte outside [data, data + usedBytes) still holds the guard.
    bool guardsIntact(std::size_t usedBytes) const {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if ((i < offsetBytes || i >= offsetBytes + usedBytes) && bytes[i] != kGuard) return false;
        return true;
    }
};

struct StrideCase {
    const char* name;
    std::size_t inStride;
    std::size_t outStride;
};
constexpr StrideCase kStrides[] = {{"contiguous", 1, 1}, {"repeated input", 0, 1}, {"input stride 2", 2, 1},
                                   {"output stride 3", 1, 3}, {"both strided", 2, 2}};

// Runs the loop for one functor pair, in each form, over every length up to
// three 32-byte vectors + 1, every output offset within 32 bytes with an
// input offset equal to it, 16 bytes from it and one element from it, and
// every stride case, and compares each output with the model.
template <class T, bool Left>
void sweepLoop(int count) {
    constexpr std::size_t L = 32 / sizeof(T);
    const auto source = bitshift_model::sampleData<T>(3 * L + 1, 7 + count);
    const long double s = Left ? count : -count;
    forEachTarget([&](const char* form) {
        for (const auto& st : kStrides) {
            for (std::size_t n = 0; n <= 3 * L + 1; ++n) {
                for (std::size_t outOff = 0; outOff < L; ++outOff) {
                    for (std::size_t inOff : {outOff, (outOff + L / 2) % L, (outOff + 1) % L}) {
                        const std::size_t inSpan = st.inStride == 0 ? 1 : n * st.inStride;
                        Guarded<T> in(inSpan, inOff), out(n * st.outStride, outOff);
                        for (std::size_t i = 0; i < inSpan; ++i) in.data()[i] = source[i % source.size()];
                        if constexpr (Left)
                            bitfcns::unarySIMDLoop(out.data(), in.data(), st.outStride, st.inStride, n,
                                                   IntLeftShiftSSE2Ftor{count}, IntLeftShiftFtor<T>{count});
                        else
                            bitfcns::unarySIMDLoop(out.data(), in.data(), st.outStride, st.inStride, n,
                                                   IntRightShiftSSE2Ftor{count}, IntRightShiftFtor<T>{count});
                        const std::size_t used = n == 0 ? 0 : ((n - 1) * st.outStride + 1) * sizeof(T);
                        ASSERT_TRUE(out.guardsIntact(used))
                            << form << " " << st.name << " n=" << n << " offsets " << inOff << "," << outOff;
                        for (std::size_t i = 0; i < n; ++i) {
                            if (st.outStride != 1 && i + 1 < n) {
                                // Gaps between strided outputs stay untouched.
                                const auto* gap =
                                    reinterpret_cast<const unsigned char*>(out.data() + i * st.outStride + 1);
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
    alignas(32) unsigned char u[256], uo[256];
    alignas(32) signed char s[256], so[256];
    for (int i = 0; i < 256; ++i) {
        u[i] = static_cast<unsigned char>(i);
        s[i] = static_cast<signed char>(i);
    }
    forEachTarget([&](const char* form) {
        for (int c = 0; c < 8; ++c) {
            if (c > 0) {
                bitfcns::unarySIMDLoop(uo, u, 1, 1, 256, IntLeftShiftSSE2Ftor{c},
                                       IntLeftShiftFtor<unsigned char>{c});
                bitfcns::unarySIMDLoop(so, s, 1, 1, 256, IntLeftShiftSSE2Ftor{c},
                                       IntLeftShiftFtor<signed char>{c});
                for (int i = 0; i < 256; ++i) {
                    ASSERT_EQ(uo[i], reference::shiftOf<unsigned char>(u[i], c)) << form << " " << i << " << " << c;
                    ASSERT_EQ(so[i], reference::shiftOf<signed char>(s[i], c)) << form << " " << i << " << " << c;
                }
            }
            bitfcns::unarySIMDLoop(uo, u, 1, 1, 256, IntRightShiftSSE2Ftor{c},
                                   IntRightShiftFtor<unsigned char>{c});
            bitfcns::unarySIMDLoop(so, s, 1, 1, 256, IntRightShiftSSE2Ftor{c}, IntRightShiftFtor<signed char>{c});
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
    constexpr int w = sizeof(T) * 8;
    constexpr std::size_t L = 32 / sizeof(T);
    constexpr std::size_t n = 4 * L + 1;
    const auto data = bitshift_model::sampleData<T>(2 * n, w);
    alignas(32) T out[n];
    forEachTarget([&](const char* form) {
        for (int c = 0; c < w; ++c) {
            for (const StrideCase& st : {kStrides[0], kStrides[1], kStrides[2]}) {
                if (c > 0) {
                    bitfcns::unarySIMDLoop(out, data.data(), 1, st.inStride, n, IntLeftShiftSSE2Ftor{c},
                                           IntLeftShiftFtor<T>{c});
                    for (std::size_t i = 0; i < n; ++i)
                        ASSERT_EQ(out[i], reference::shiftOf<T>(data[i * st.inStride], c))
                            << form << " " << st.name << " << " << c;
                }
                bitfcns::unarySIMDLoop(out, data.data(), 1, st.inStride, n, IntRightShiftSSE2Ftor{c},
                                       IntRightShiftFtor<T>{c});
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(out[i], reference::shiftOf<T>(data[i * st.inStride], -c))
                        << form << " " << st.name << " >> " << c;
            }
        }
    });
}

TEST(UnarySIMDLoop, EveryCountOfWiderLanes) {
    everyCount<unsigned short>();
    everyCount<short>();
    everyCount<unsigned int>();
    everyCount<int>();
    everyCount<unsigned long>();
    everyCount<long>();
}

TEST(UnarySIMDLoop, InPlace) {
    forEachTarget([](const char* form) {
        for (std::size_t from : {1, 8}) {
            auto data = bitshift_model::sampleData<short>(203, 3);
            std::vector<short> expected(data.size());
            for (std::size_t i = 0; i < data.size(); ++i) expected[i] = reference::shiftOf<short>(data[i], -5);
            bitfcns::unarySIMDLoop(data.data() + from, data.data() + from, 1, 1, data.size() - from,
                                   IntRightShiftSSE2Ftor{5}, IntRightShiftFtor<short>{5});
            data.erase(data.begin(), data.begin() + from);
            expected.erase(expected.begin(), expected.begin() + from);
            EXPECT_EQ(data, expected) << form << " from " << from;
        }
    });
}


// The loop's shape: fewer than 16 bytes of elements and mismatched
// alignments go to the scalar form; otherwise a scalar peel to the first
// element aligned to the vector width (16 bytes, or 32 for AVX2: reached
// where input and output agree modulo 16), whole vectors, and a scalar tail
// (strided: 16-byte vectors from the start in either form).
template <class T>
void checkLoopShape() {
    constexpr std::size_t L16 = 16 / sizeof(T);
    forEachTarget([](const char* form) {
        const std::size_t L = std::string(form) == "AVX2" ? 2 * L16 : L16;
        for (std::size_t n = 0; n <= 3 * L + 1; ++n) {
            for (std::size_t inOff = 0; inOff < L; ++inOff) {
                for (std::size_t outOff = 0; outOff < L; ++outOff) {
                    Guarded<T> in(n, inOff), out(n, outOff);
                    bitfcns::unarySIMDLoop(out.data(), in.data(), 1, 1, n, simd_test::VectorMark{},
                                           simd_test::ScalarMark<T>{});
                    const bool together = inOff % L16 == outOff % L16;
                    const std::size_t peel = (!together || n < L16) ? n : std::min(n, (L - outOff) % L);
                    const std::size_t vectorEnd = peel + (n - peel) / L * L;
                    for (std::size_t i = 0; i < n; ++i)
                        ASSERT_EQ(out.data()[i], (i >= peel && i < vectorEnd) ? T{1} : T{2})
                            << form << " n=" << n << " offsets " << inOff << "," << outOff << " i=" << i;
                }
            }
            for (std::size_t inStride : {0, 2}) {
                Guarded<T> in(2 * n + 1, 1), out(n, 1);
                bitfcns::unarySIMDLoop(out.data(), in.data(), 1, inStride, n, simd_test::VectorMark{},
                                       simd_test::ScalarMark<T>{});
                const std::size_t vectorEnd = n < L16 ? 0 : n / L16 * L16;
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(out.data()[i], i < vectorEnd ? T{1} : T{2})
                        << form << " stride " << inStride << " n=" << n;
            }
        }
    });
}

TEST(UnarySIMDLoop, PeelVectorsAndTail) {
    checkLoopShape<unsigned char>();
    checkLoopShape<short>();
    checkLoopShape<int>();
    checkLoopShape<unsigned long>();
}


// Runs whose vector stores reach the streaming size, from an aligned and a
// misaligned start, with a tail: every element as the model gives it, and
// nothing written past the last one.
template <class T>
void longRun(int count, std::size_t offset) {
    const std::size_t n = bitfcns::kStreamingStoresFrom / sizeof(T) + 37;
    std::vector<T> in = bitshift_model::sampleData<T>(n + offset, 17);
    forEachTarget([&](const char* form) {
        std::vector<T> out(n + offset + 1, T{42});
        bitfcns::unarySIMDLoop(out.data() + offset, in.data() + offset, 1, 1, n, IntRightShiftSSE2Ftor{count},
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
