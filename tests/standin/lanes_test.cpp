// The stand-in's SIMD loops on both their targets (SSE2, and AVX2 where the
// processor runs it): conversion between double and the integer classes,
// the elementwise helpers and the integer complement, each against plain
// code at every length and start around the vector widths and the
// conversion's blocks, with the exact bounds of every class.
#include "ka/array.hpp"
#include "ka/elementwise.hpp"
#include "ka/numeric.hpp"
#include "ka/standin.hpp"
#include "support/records.hpp"
#include "support/targets.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using testing_support::Record;
using testing_support::row;
using testing_support::values;
using testing_support::forEachTarget;

// Lengths around the vector widths (2 and 4 doubles, two vectors a step)
// and around the conversion's blocks of 256 elements.
std::vector<std::size_t> lengths() {
    std::vector<std::size_t> n;
    for (std::size_t k = 0; k <= 19; ++k) n.push_back(k);
    for (std::size_t k : {255, 256, 257, 259, 511, 512, 513, 515, 771}) n.push_back(k);
    return n;
}
constexpr std::size_t kMisaligns[] = {0, 1, 3};

// Rounding to nearest, halves away from zero, then saturation; NaN gives 0.
template <class T>
T roundSaturate(double x) {
    if (std::isnan(x)) return 0;
    const long double r = std::round(static_cast<long double>(x));
    if (r <= static_cast<long double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= static_cast<long double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

// Whole values inside T's range, the bounds exact: each block made of them
// converts by the bit tricks.
template <class T>
std::vector<double> wholeInRange() {
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    // One above the largest T: 2^8 ... 2^64, exact.
    constexpr double above = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    const double candidates[] = {lo,
                                 std::nextafter(lo, 0.0),
                                 std::nextafter(above, 0.0),  // T's largest, or 2^64 - 2048, 2^63 - 1024
                                 above - 1.0,
                                 -0.0,
                                 0.0,
                                 1.0,
                                 -1.0,
                                 0x1p31,
                                 -0x1p31,
                                 0x1p32 - 1.0,
                                 0x1p32,
                                 0x1p32 + 1.0,
                                 -0x1p32 - 1.0,
                                 0x1p51 + 3.0,
                                 0x1p52 - 1.0,
                                 0x1p52,
                                 -0x1p52,
                                 0x1p53,
                                 0x1p53 + 2.0,
                                 -0x1p53 - 2.0,
                                 0x1p62 + 0x1p10,
                                 0x1p63,
                                 -0x1p62};
    std::vector<double> v;
    for (double x : candidates)
        if (x >= lo && x < above && x == std::trunc(x)) v.push_back(x);
    return v;
}

// Values that must not take the bit tricks: halves, just outside the range,
// NaN, infinities, subnormals.
template <class T>
std::vector<double> outsideTheTricks() {
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double above = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    return {std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            0.5,
            -0.5,
            2.5,
            -2.5,
            0.49999999999999994,
            0x1p52 - 0.5,
            -0x1p52 + 0.5,
            above,
            above + above,
            lo - 1.0 == lo ? std::nextafter(lo, -1e300) : lo - 1.0,
            std::numeric_limits<double>::denorm_min(),
            -std::numeric_limits<double>::denorm_min(),
            1e300,
            -1e300};
}

template <class T>
void checkDoubleToInteger() {
    const kaClassID cls = bitfcns::classIdOf<T>();
    SCOPED_TRACE(kastandin::className(cls));
    const std::vector<double> bounds = wholeInRange<T>();
    const std::vector<double> others = outsideTheTricks<T>();
    std::mt19937_64 g(5);
    const auto check = [&](const std::vector<double>& in, std::size_t misalign) {
        const Record d = row<double>(in, misalign);
        const auto got = values<T>(matrix::convert_if_needed(d.get(), cls).get());
        ASSERT_EQ(got.size(), in.size());
        for (std::size_t i = 0; i < in.size(); ++i)
            ASSERT_EQ(got[i], roundSaturate<T>(in[i])) << "length " << in.size() << " start " << misalign
                                                       << " element " << i << " = " << in[i];
    };
    for (std::size_t n : lengths()) {
        std::vector<double> v(n);
        for (std::size_t i = 0; i < n; ++i) v[i] = bounds[(i + n) % bounds.size()];
        for (std::size_t m : kMisaligns) {
            check(v, m);
            // One value outside the tricks, at the front, the middle or the
            // end, or in the last, partial vector.
            for (std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
                if (at >= n) continue;
                std::vector<double> w = v;
                w[at] = others[g() % others.size()];
                check(w, m);
            }
        }
    }
}

template <class T>
void checkIntegerToDouble() {
    SCOPED_TRACE(kastandin::className(bitfcns::classIdOf<T>()));
    using L = std::numeric_limits<T>;
    // The bounds and the values where rounding to double starts and ties.
    std::vector<T> specials = {L::min(), L::max(), 0, 1, static_cast<T>(L::max() - 1), static_cast<T>(L::min() + 1)};
    if constexpr (sizeof(T) == 8) {
        for (std::uint64_t u : {std::uint64_t{1} << 53, (std::uint64_t{1} << 53) + 1, (std::uint64_t{1} << 54) + 2,
                                (std::uint64_t{1} << 63) - 512, (std::uint64_t{1} << 63) + 1024,
                                ~std::uint64_t{0} - 1024, std::uint64_t{0xFFFFFFFF}, std::uint64_t{1} << 32})
            specials.push_back(static_cast<T>(u));
    }
    std::mt19937_64 g(9);
    for (std::size_t n : lengths()) {
        std::vector<T> v(n);
        for (std::size_t i = 0; i < n; ++i)
            v[i] = i % 3 == 0 ? specials[(i / 3) % specials.size()] : static_cast<T>(g() >> (g() % 64));
        for (std::size_t m : kMisaligns) {
            const Record r = row<T>(v, m);
            const auto got = values<double>(matrix::convert_if_needed(r.get(), kaDOUBLE_CLASS).get());
            ASSERT_EQ(got.size(), n);
            for (std::size_t i = 0; i < n; ++i) {
                const double expected = static_cast<double>(v[i]);
                ASSERT_EQ(std::memcmp(&got[i], &expected, sizeof expected), 0)
                    << "length " << n << " start " << m << " element " << i << " = " << +v[i];
            }
        }
    }
}

TEST(StandinLanes, DoubleToEveryIntegerClass) {
    forEachTarget([](const char*) {
        testing_support::forEachIntegerType([]<class T>(bitfcns::TypeTag<T>) { checkDoubleToInteger<T>(); });
    });
}

TEST(StandinLanes, EveryIntegerClassToDouble) {
    forEachTarget([](const char*) {
        testing_support::forEachIntegerType([]<class T>(bitfcns::TypeTag<T>) { checkIntegerToDouble<T>(); });
    });
}

// The elementwise helpers on arrays of one size, on a scalar beside an
// array, on an integer array beside a double one, and with implicit
// expansion, against plain loops.
TEST(StandinLanes, ElementwiseLoops) {
    using Helper = kaOutputHandle (*)(const kaArray_tag*, const kaArray_tag*);
    struct Op {
        const char* name;
        Helper helper;
        std::uint64_t (*f)(std::uint64_t, std::uint64_t);
    };
    const Op ops[] = {
        {"bitand", &bitandBsxfunHelper, [](std::uint64_t a, std::uint64_t b) { return a & b; }},
        {"bitor", &bitorBsxfunHelper, [](std::uint64_t a, std::uint64_t b) { return a | b; }},
        {"bitxor", &bitxorBsxfunHelper, [](std::uint64_t a, std::uint64_t b) { return a ^ b; }},
    };
    std::mt19937_64 g(3);
    forEachTarget([&](const char*) {
        for (const Op& op : ops) {
            for (std::size_t n : lengths()) {
                for (std::size_t m : kMisaligns) {
                    SCOPED_TRACE(std::string(op.name) + " length " + std::to_string(n) + " start " + std::to_string(m));
                    std::vector<std::uint64_t> a(n), b(n);
                    std::vector<double> d(n);
                    for (std::size_t i = 0; i < n; ++i) {
                        a[i] = g();
                        b[i] = g();
                        d[i] = static_cast<double>(g() >> 11);
                    }
                    const std::vector<std::uint64_t> s = {g()};
                    const Record ra = row(a, m), rb = row(b, (m + 1) % 4), rs = row(s), rd = row(d, m);
                    std::vector<std::uint64_t> same(n), left(n), right(n), mixed(n);
                    for (std::size_t i = 0; i < n; ++i) {
                        same[i] = op.f(a[i], b[i]);
                        left[i] = op.f(s[0], b[i]);
                        right[i] = op.f(a[i], s[0]);
                        mixed[i] = op.f(a[i], static_cast<std::uint64_t>(d[i]));
                    }
                    EXPECT_EQ(values<std::uint64_t>(op.helper(ra.get(), rb.get()).get()), same);
                    EXPECT_EQ(values<std::uint64_t>(op.helper(rs.get(), rb.get()).get()), left);
                    EXPECT_EQ(values<std::uint64_t>(op.helper(ra.get(), rs.get()).get()), right);
                    EXPECT_EQ(values<std::uint64_t>(op.helper(ra.get(), rd.get()).get()), mixed);

                    // The index walk over columns: an n-by-1 column beside a
                    // 1-by-2 row (one operand fixed in each column) and beside
                    // an n-by-2 matrix (both stepping).
                    const std::vector<std::uint64_t> two = {g(), g()};
                    std::vector<std::uint64_t> wide(2 * n);
                    for (auto& x : wide) x = g();
                    const Record col = testing_support::make<std::uint64_t>({n, 1}, a, m);
                    const Record pair = row(two);
                    const Record matrix = testing_support::make<std::uint64_t>({n, 2}, wide, (m + 1) % 4);
                    std::vector<std::uint64_t> colRow(2 * n), rowCol(2 * n), colMatrix(2 * n);
                    for (std::size_t j = 0; j < 2; ++j) {
                        for (std::size_t i = 0; i < n; ++i) {
                            colRow[j * n + i] = op.f(a[i], two[j]);
                            rowCol[j * n + i] = op.f(two[j], a[i]);
                            colMatrix[j * n + i] = op.f(a[i], wide[j * n + i]);
                        }
                    }
                    EXPECT_EQ(values<std::uint64_t>(op.helper(col.get(), pair.get()).get()), colRow);
                    EXPECT_EQ(values<std::uint64_t>(op.helper(pair.get(), col.get()).get()), rowCol);
                    EXPECT_EQ(values<std::uint64_t>(op.helper(col.get(), matrix.get()).get()), colMatrix);
                }
            }
        }
    });
}

// The integer complement with strides and in place.
TEST(StandinLanes, Complement) {
    std::mt19937_64 g(4);
    forEachTarget([&](const char*) {
        for (std::size_t n : lengths()) {
            for (std::size_t stride : {1, 3}) {
                std::vector<std::uint64_t> in(n + 1), out(n * stride + 1, 0x5A);
                for (auto& x : in) x = g();
                std::vector<std::uint64_t> expected = out;
                for (std::size_t i = 0; i < n; ++i) expected[1 + i * stride] = ~in[1 + i];
                nk::IntVectorBitcmp<std::uint64_t>(out.data() + 1, in.data() + 1, stride, 1, n);
                EXPECT_EQ(out, expected) << "length " << n << " stride " << stride;
            }
            std::vector<std::uint8_t> bytes(n + 1), bytesExpected(n + 1);
            for (auto& x : bytes) x = static_cast<std::uint8_t>(g());
            for (std::size_t i = 0; i <= n; ++i)
                bytesExpected[i] = static_cast<std::uint8_t>(i == 0 ? bytes[i] : ~bytes[i]);
            nk::IntVectorBitcmp<std::uint8_t>(bytes.data() + 1, bytes.data() + 1, 1, 1, n);  // in place
            EXPECT_EQ(bytes, bytesExpected) << "length " << n;
        }
    });
}

// The stand-in's baseline switch gives back the setting it replaces.
TEST(StandinLanes, BaselineSwitchGivesBackItsSetting) {
    const bool before = kastandin::forceBaselineTarget(true);
    EXPECT_TRUE(kastandin::forceBaselineTarget(false));
    EXPECT_FALSE(kastandin::forceBaselineTarget(before));
}

}  // namespace
