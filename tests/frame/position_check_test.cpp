// The blocked checks of bit positions and of single and double shift
// values: against a plain predicate for edge values at every lane of the
// first vector, at block boundaries, in the tail and last, from aligned and
// misaligned starts, on both sides of the size from which they run on
// TBB's worker threads; and such a check is no parallel launch.
#include "bitshift/shift_ops.hpp"
#include "frame/positions.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Whole from 1 to Width, by the arithmetic definition.
template <unsigned Width, class B>
bool positionModel(B b) {
    if constexpr (std::is_integral_v<B>) {
        return static_cast<long double>(b) >= 1 && static_cast<long double>(b) <= Width;
    } else {
        return std::isfinite(b) && std::floor(b) == b && b >= 1 && b <= static_cast<B>(Width);
    }
}

template <unsigned Width, class B>
std::vector<B> badPositions() {
    using L = std::numeric_limits<B>;
    std::vector<B> v{B(0), static_cast<B>(Width + 1), L::max(), L::lowest()};
    if constexpr (std::is_signed_v<B>) v.push_back(B(-1));
    if constexpr (std::is_floating_point_v<B>) {
        for (B x : {L::quiet_NaN(), L::infinity(), -L::infinity(), B(0.5), B(Width) + B(0.5), B(-0.0), B(1) - L::epsilon(),
                    B(Width) * (B(1) + L::epsilon()), L::denorm_min()})
            v.push_back(x);
    }
    return v;
}

// The sizes a check is run on: tails of the first vectors, block edges and
// both sides of the parallel size.
const std::vector<std::size_t> kSizes{1, 2, 3, 5, 17, 4095, 4097, bitfcns::kBlockTestParallelFrom - 1,
                                      bitfcns::kBlockTestParallelFrom, bitfcns::kBlockTestParallelFrom + 4099};

// Indices that take a bad value in a run of n: each of the first lanes, the
// block edges, the last.
std::vector<std::size_t> badIndices(std::size_t n) {
    std::vector<std::size_t> v;
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4}, std::size_t{7},
                          std::size_t{15}, std::size_t{4095}, std::size_t{4096}, n / 2, n - 2, n - 1})
        if (i < n) v.push_back(i);
    return v;
}

template <unsigned Width, class B>
void checkPositionsOf() {
    std::mt19937_64 rng(Width * 131 + sizeof(B));
    for (std::size_t n : kSizes) {
        for (std::size_t offset : {0, 1}) {
            std::vector<B> buf(n + offset);
            for (auto& x : buf) x = static_cast<B>(1 + rng() % Width);
            const B* pos = buf.data() + offset;
            ASSERT_TRUE(bitfcns::positionsFit<Width>(pos, n)) << "all valid, n=" << n;
            for (const B bad : badPositions<Width, B>()) {
                ASSERT_FALSE(positionModel<Width>(bad));
                // Sweep the lanes for the small sizes, a few places for the large ones.
                const auto places = n > 5000 ? std::vector<std::size_t>{0, n / 3, n - 1} : badIndices(n);
                for (std::size_t i : places) {
                    const B keep = buf[offset + i];
                    buf[offset + i] = bad;
                    ASSERT_FALSE(bitfcns::positionsFit<Width>(pos, n))
                        << "n=" << n << " offset " << offset << " bad " << +bad << " at " << i;
                    buf[offset + i] = keep;
                }
            }
        }
    }
    // Every edge value alone agrees with the definition.
    for (const B x : badPositions<Width, B>()) EXPECT_FALSE(bitfcns::positionsFit<Width>(&x, 1)) << +x;
    for (unsigned p = 1; p <= Width; ++p) {
        const B x = static_cast<B>(p);
        EXPECT_TRUE(bitfcns::positionsFit<Width>(&x, 1)) << p;
    }
}

template <class B>
void checkEveryWidth() {
    checkPositionsOf<8, B>();
    checkPositionsOf<16, B>();
    checkPositionsOf<32, B>();
    checkPositionsOf<64, B>();
}

TEST(BlockedPositionCheck, EveryClassAndWidthEveryPlaceOfABadPosition) {
    forEachIntegerType([](auto t) { checkEveryWidth<typename decltype(t)::type>(); });
    checkEveryWidth<float>();
    checkEveryWidth<double>();
}

template <class F>
bool raisesNotWhole(const std::vector<F>& s, std::size_t offset) {
    try {
        bitfcns::checkWholeShifts(s.data() + offset, s.size() - offset);
    } catch (const foundation::core::except::IMsgIDException& e) {
        EXPECT_EQ(std::string(e.GetID()), "ORVANE:bitshift:inputsMustBeIntegers");
        return true;
    }
    return false;
}

template <class F>
void checkShiftsOf() {
    using L = std::numeric_limits<F>;
    // Whole values of every size pass, also beyond int32 and the vector test.
    const std::vector<F> whole{F(0), F(-0.0), F(1), F(-64), F(2147483648.0), F(-2147483648.0), F(4294967296.0),
                               L::max(), L::lowest(), F(1e30)};
    const std::vector<F> bad{L::quiet_NaN(), L::infinity(), -L::infinity(), F(2.5), F(-0.5), L::denorm_min(),
                             F(1) + L::epsilon()};
    std::mt19937_64 rng(sizeof(F));
    for (std::size_t n : kSizes) {
        for (std::size_t offset : {0, 1}) {
            std::vector<F> s(n + offset);
            for (std::size_t i = 0; i < s.size(); ++i)
                s[i] = i % 97 == 5 ? whole[i % whole.size()] : static_cast<F>(static_cast<int>(rng() % 200) - 100);
            ASSERT_FALSE(raisesNotWhole(s, offset)) << "n=" << n;
            for (const F x : bad) {
                const auto places = n > 5000 ? std::vector<std::size_t>{0, n / 3, n - 1} : badIndices(n);
                for (std::size_t i : places) {
                    const F keep = s[offset + i];
                    s[offset + i] = x;
                    ASSERT_TRUE(raisesNotWhole(s, offset)) << "n=" << n << " offset " << offset << " bad " << x << " at " << i;
                    s[offset + i] = keep;
                }
            }
        }
    }
}

TEST(ShiftCheck, SingleAndDoubleEveryPlaceOfABadValue) {
    checkShiftsOf<float>();
    checkShiftsOf<double>();
}

// A check that runs on the worker threads is not counted as a launch: a
// long array of positions makes the kernel's one launch, and none when its
// last position is bad; the same for an array of double shifts.
TEST(BlockedPositionCheck, ParallelChecksAreNoLaunches) {
    const std::size_t n = bitfcns::kBlockTestParallelFrom + 10;
    auto a = row<unsigned char>(std::vector<unsigned char>(n, 0x5A));
    std::vector<double> p(n, 2.0);
    for (bool bad : {false, true}) {
        p.back() = bad ? 9.0 : 2.0;
        auto pos = row<double>(p);
        const long before = kastandin::parallelLaunches();
        auto o = call(intlogicBitGetFcn, args(a, pos));
        EXPECT_EQ(o.error, bad ? "ORVANE:bitSetGet:BITOutOfRange" : "");
        EXPECT_EQ(kastandin::parallelLaunches() - before, bad ? 0 : 1);
        p.back() = bad ? 2.5 : -2.0;
        auto shifts = row<double>(p);
        const long beforeShift = kastandin::parallelLaunches();
        auto s = call(intlogicBitShiftFcn, args(a, shifts));
        EXPECT_EQ(s.error, bad ? "ORVANE:bitshift:inputsMustBeIntegers" : "");
        EXPECT_EQ(kastandin::parallelLaunches() - beforeShift, bad ? 0 : 1);
    }
}

}  // namespace
