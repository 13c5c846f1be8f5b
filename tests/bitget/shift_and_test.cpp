// bitget's shift-and, (x >> s) & m: the element functor's rule, and the
// vector functor in the two-operand loop and its body, in its SSE2 and AVX2
// forms, against the reference bit rule.
#include "bitget/shift_and.hpp"
#include "frame/binary_simd.hpp"
#include "reference/arithmetic.hpp"
#include "support/targets.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using bitfcns::binarySIMDLoop;
using testing_support::forEachTarget;

template <class T>
class ShiftAndTyped : public ::testing::Test {};
using ShiftAndTypes = ::testing::Types<unsigned char, signed char, unsigned short, short, unsigned int, int,
                                       unsigned long, long>;
TYPED_TEST_SUITE(ShiftAndTyped, ShiftAndTypes);

template <class T>
std::vector<T> interestingValues(std::mt19937_64& rng) {
    using L = std::numeric_limits<T>;
    std::vector<T> v{0, 1, static_cast<T>(-1), L::min(), L::max(), static_cast<T>(L::min() + 1),
                     static_cast<T>(L::max() - 1)};
    for (unsigned b = 0; b < sizeof(T) * 8; ++b) v.push_back(static_cast<T>(std::uint64_t{1} << b));
    while (v.size() < 200) v.push_back(static_cast<T>(rng()));
    return v;
}

TYPED_TEST(ShiftAndTyped, GivesBitSForEveryCount) {
    using T = TypeParam;
    std::mt19937_64 rng(3);
    const std::vector<T> data = interestingValues<T>(rng);
    const T one = 1;
    forEachTarget([&](const char* form) {
        for (std::int32_t s = 0; s < static_cast<std::int32_t>(sizeof(T) * 8); ++s)
            for (std::size_t start : {std::size_t{0}, std::size_t{1}, 16 / sizeof(T)}) {  // aligned, unaligned, 16 off
                const std::size_t n = data.size() - start;
                std::vector<T> out(n);
                binarySIMDLoop<T>(out.data(), data.data() + start, &one, 1, 1, 0, n,
                                  bitfcns::IntRightShiftAndSSE2Ftor{s}, bitfcns::IntRightShiftAndFtor<T>{s});
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(out[i], static_cast<T>(reference::bitOf(data[start + i], s + 1)))
                        << form << " s=" << s << " value " << +data[start + i];
            }
    });
}

// The element functor's own rule (x >> s) & m, beyond the mask 1: an
// arithmetic shift for signed data, logical for unsigned, 32 bits wide for
// narrow data.
TYPED_TEST(ShiftAndTyped, ElementRule) {
    using T = TypeParam;
    std::mt19937_64 rng(5);
    for (const T x : interestingValues<T>(rng))
        for (std::int32_t s = 0; s < static_cast<std::int32_t>(sizeof(T) * 8); ++s) {
            const T m = static_cast<T>(rng());
            T want;
            if constexpr (sizeof(T) == 8) {
                want = static_cast<T>(x >> s) & m;  // C++20: arithmetic for signed
            } else {
                const std::int64_t wide = x;  // value-preserving widening
                want = static_cast<T>((wide >> s) & static_cast<std::int64_t>(m));
            }
            ASSERT_EQ(bitfcns::IntRightShiftAndFtor<T>{s}(x, m), want) << +x << " s=" << s;
        }
}


// The 128-bit shift-and on 8-bit lanes, applied to every byte value with
// random masks: lane j is (x >> s) & m for every count below 8, and 0 for
// counts from 8 on.
TEST(ShiftAndVector, EightBitLanesEveryValueAndMask) {
    std::mt19937_64 rng(11);
    for (std::int32_t s = 0; s < 16; ++s)
        for (int base = 0; base < 256; base += 16) {
            alignas(16) unsigned char x[16], m[16], r[16];
            for (int j = 0; j < 16; ++j) {
                x[j] = static_cast<unsigned char>(base + j);
                m[j] = static_cast<unsigned char>(rng());
            }
            const __m128i v = bitfcns::sse2::ruleFor<signed char>(bitfcns::IntRightShiftAndSSE2Ftor{s})(
                _mm_load_si128(reinterpret_cast<const __m128i*>(x)), _mm_load_si128(reinterpret_cast<const __m128i*>(m)));
            _mm_store_si128(reinterpret_cast<__m128i*>(r), v);
            for (int j = 0; j < 16; ++j)
                ASSERT_EQ(r[j], s < 8 ? (x[j] >> s) & m[j] : 0) << "x=" << +x[j] << " m=" << +m[j] << " s=" << s;
        }
}


// A shift-and run whose vector stores reach the streaming size, from an
// aligned and a misaligned start: every element is bit s, nothing is
// written past the last one.
TEST(ShiftAndVector, LongRunsStreamTheirStores) {
    using T = unsigned short;
    const std::size_t n = bitfcns::kStreamingStoresFrom / sizeof(T) + 21;
    std::mt19937_64 rng(9);
    std::vector<T> data(n + 1);
    for (auto& x : data) x = static_cast<T>(rng());
    const T one = 1;
    forEachTarget([&](const char* form) {
        for (std::size_t offset : {0, 1}) {
            std::vector<T> out(n + 1, T{7});
            binarySIMDLoop<T>(out.data() + offset, data.data() + offset, &one, 1, 1, 0, n - offset,
                              bitfcns::IntRightShiftAndSSE2Ftor{11}, bitfcns::IntRightShiftAndFtor<T>{11});
            for (std::size_t i = 0; i < n - offset; ++i) {
                ASSERT_EQ(out[offset + i], (data[offset + i] >> 11) & 1) << form << " i=" << i;
            }
            if (offset == 0) {
                EXPECT_EQ(out[n], T{7}) << form;
            }
        }
    });
}


// The pieces of a shift-and body whose whole output reaches the size from
// which a parallel run streams: pieces at odd boundaries, each exact.
TEST(ShiftAndVector, PiecesOfALargeWholeStreamTheirStores) {
    using T = unsigned char;
    const std::size_t n = bitfcns::kStreamingWholeFrom + 9;
    std::mt19937_64 rng(13);
    std::vector<T> data(n);
    for (auto& x : data) x = static_cast<T>(rng());
    const T one = 1;
    forEachTarget([&](const char* form) {
        std::vector<T> out(n, 7);
        const auto f = bitfcns::IntRightShiftAndSSE2Ftor{5};
        const bitfcns::bitfcnsBinarySIMDVectorOp<T, decltype(f), bitfcns::IntRightShiftAndFtor<T>> body{
            data.data(), &one, out.data(), 1, 0, n, f, bitfcns::IntRightShiftAndFtor<T>{5}};
        const std::size_t cuts[] = {0, 5, 4099, n / 3 + 1, n - 3, n};
        for (std::size_t p = 0; p + 1 < std::size(cuts); ++p) body(bitfcns::IndexRange(cuts[p], cuts[p + 1], 1));
        for (std::size_t i = 0; i < n; ++i) {
            ASSERT_EQ(out[i], (data[i] >> 5) & 1) << form << " i=" << i;
        }
    });
}

}  // namespace
