// The stand-in's SIMD conversion between double and the integer classes
// against plain code, at every length and start around the vector width
// and the conversion's blocks, with the exact bounds of every class.
#include "ka/array.hpp"
#include "ka/standin.hpp"
#include "support.hpp"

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

// Lengths around the vector width (2 doubles, two vectors a step) and
// around the conversion's blocks of 256 elements.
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
    testing_support::forEachIntegerType([]<class T>(bitfcns::TypeTag<T>) { checkDoubleToInteger<T>(); });
}

TEST(StandinLanes, EveryIntegerClassToDouble) {
    testing_support::forEachIntegerType([]<class T>(bitfcns::TypeTag<T>) { checkIntegerToDouble<T>(); });
}

}  // namespace
