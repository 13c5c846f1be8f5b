// The scalar-position kernels of bitset: the element and 128-bit kernels for
// an array of values, and the mask OR/AND kernels, against the reference.
#include "bitset/scalar_position.hpp"
#include "bitset/thresholds.hpp"
#include "frame/binary_simd.hpp"
#include "frame/launch.hpp"
#include "reference/arithmetic.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <tuple>

using namespace testing_support;
using bitfcns::Logical;

namespace {

// The launcher that serves A with an array of V: the 128-bit one for values
// of A's own class up to 32 bits, the element one otherwise.
template <class A, class V>
void launch(A* out, const A* a, const V* v, std::size_t strideA, std::size_t strideV, std::size_t n, int k) {
    // The k passed on counts from 0, while reference::setBitOf counts positions from 1, hence the
    // k + 1 in the comparisons below. With if constexpr the 128-bit launcher is instantiated only
    // for the pairs it serves: short with short takes it, long with long and short with double
    // take the element one.
    if constexpr (std::is_same_v<A, V> && sizeof(A) <= 4)
        bitfcns::intBitsetSIMDLauncher<A>(out, a, v, strideA, strideV, n, k);
    else bitfcns::intBitsetLauncher<A, V>(out, a, v, strideA, strideV, n, k);
}

template <class A, class V>
A kernelOne(A a, V v, int k) {
    A out{};
    launch<A, V>(&out, &a, &v, 0, 1, 1, k);
    return out;
}

struct OneCase {
    const char* name;
    // Rows with different data classes share one table because each lambda converts its result to
    // long long; unsigned 64-bit results with the top bit set therefore appear as negative
    // numbers.
    std::function<long long()> got;
    long long expected;
};


TEST(BitsetScalarPosition, TruthOfValuesAndWidths) {
    using U8 = unsigned char;
    // The arguments are data, value and k. Data 5 with a true value at k 1 is 101 | 010 = 7, and
    // data 7 with logical 0 at k 1 is 111 & 101 = 5. The values 2^32, 65536 and 256 are zero in
    // the low bits that their data class has, so narrowing the value before testing it would clear
    // the bit.
    const OneCase cases[] = {
        {"double NaN sets", [] { return kernelOne<U8, double>(0, kNaN, 0); }, 1},
        {"double +0 clears", [] { return kernelOne<U8, double>(1, 0.0, 0); }, 0},
        {"double -0 clears", [] { return kernelOne<U8, double>(1, -0.0, 0); }, 0},
        {"double subnormal sets", [] { return kernelOne<U8, double>(0, std::numeric_limits<double>::denorm_min(), 0); }, 1},
        {"double +Inf sets", [] { return kernelOne<U8, double>(0, kInf, 0); }, 1},
        {"double -Inf sets", [] { return kernelOne<U8, double>(0, -kInf, 0); }, 1},
        {"double 0.5 sets", [] { return kernelOne<U8, double>(0, 0.5, 0); }, 1},
        {"double -3.5 sets", [] { return kernelOne<U8, double>(0, -3.5, 0); }, 1},
        {"single NaN sets", [] { return kernelOne<U8, float>(0, std::numeric_limits<float>::quiet_NaN(), 0); }, 1},
        {"single +0 clears", [] { return kernelOne<U8, float>(1, 0.0f, 0); }, 0},
        {"single -0 clears", [] { return kernelOne<U8, float>(1, -0.0f, 0); }, 0},
        {"single subnormal sets", [] { return kernelOne<U8, float>(0, std::numeric_limits<float>::denorm_min(), 0); }, 1},
        {"single -Inf sets", [] { return kernelOne<U8, float>(0, -std::numeric_limits<float>::infinity(), 0); }, 1},
        {"single 0.5 sets", [] { return kernelOne<U8, float>(0, 0.5f, 0); }, 1},
        {"int64 2^32 sets uint8 data", [] { return kernelOne<U8, long>(0, 4294967296L, 0); }, 1},
        {"uint64 2^40 sets", [] { return kernelOne<U8, unsigned long>(0, 1UL << 40, 0); }, 1},
        {"int32 65536 sets uint16 data", [] { return kernelOne<unsigned short, int>(0, 65536, 0); }, 1},
        {"uint16 256 sets", [] { return kernelOne<U8, unsigned short>(0, 256, 0); }, 1},
        {"int8 -1 sets", [] { return kernelOne<U8, signed char>(0, -1, 2); }, 4},
        {"int8 -128 sets", [] { return kernelOne<U8, signed char>(0, -128, 0); }, 1},
        {"int8 -1 sets int8 data (128-bit form)", [] { return kernelOne<signed char, signed char>(0, -1, 0); }, 1},
        {"logical 0 clears", [] { return kernelOne<U8, Logical>(7, Logical{0}, 1); }, 5},
        {"logical 1 sets", [] { return kernelOne<U8, Logical>(5, Logical{1}, 1); }, 7},
        {"logical 2 sets", [] { return kernelOne<U8, Logical>(0, Logical{2}, 0); }, 1},
        {"uint8 5, k 1, true", [] { return kernelOne<U8, double>(5, 1, 1); }, 7},
        {"uint8 5, k 0, false", [] { return kernelOne<U8, double>(5, 0, 0); }, 4},
        {"already set stays", [] { return kernelOne<U8, double>(5, 1, 2); }, 5},
        {"int8 0, k 7, true", [] { return kernelOne<signed char, double>(0, 1, 7); }, -128},
        {"int8 -1, k 7, false", [] { return kernelOne<signed char, double>(-1, 0, 7); }, 127},
        {"int16 -1, k 15, false (128-bit form)", [] { return kernelOne<short, short>(-1, 0, 15); }, 32767},
        {"int32 0, k 31, true", [] { return kernelOne<int, Logical>(0, Logical{1}, 31); }, -2147483648LL},
        {"int64 0, k 63, true", [] { return kernelOne<long, long>(0, 1, 63); }, std::numeric_limits<long>::min()},
        {"uint64 0, k 63, true",
         [] { return static_cast<long long>(kernelOne<unsigned long, double>(0, 1, 63)); },
         std::numeric_limits<long>::min()},
        {"uint64 0, k 40, true", [] { return static_cast<long long>(kernelOne<unsigned long, float>(0, 1, 40)); },
         1LL << 40},
        {"int64 -1, k 63, false", [] { return kernelOne<long, unsigned char>(-1, 0, 63); },
         std::numeric_limits<long>::max()},
    };
    for (const OneCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got(), c.expected);
    }
}

// Random data of every class; values that are zero about a third of the time.
template <class T>
T randomValue(std::mt19937_64& rng) {
    const std::uint64_t r = rng();
    if (r % 3 == 0) return T{};
    // Any byte from 0 to 255 can come out, so logicals other than 0 and 1 are covered.
    if constexpr (std::is_same_v<T, Logical>) return Logical{static_cast<std::uint8_t>(r >> 8)};
    else if constexpr (std::is_floating_point_v<T>) {
        // Of these six, -0.0 alone is false; the others, NaN and the subnormal included, are true.
        // The index is taken modulo 6, the length of the list.
        const T specials[] = {T(-0.0), std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::infinity(),
                              std::numeric_limits<T>::denorm_min(), T(0.25), T(-7)};
        return specials[(r >> 8) % 6];
    } else return static_cast<T>(r >> 3);
}

template <class A, class V>
void compareLauncherWithModel(std::mt19937_64& rng, std::size_t n, std::size_t offset, bool scalarA, bool inPlace) {
    const int k = static_cast<int>(rng() % (sizeof(A) * 8));
    // The extra element keeps the vectors non-empty for n = 0, so the pointers below point at real
    // elements even then.
    std::vector<A> a(n + offset + 1);
    std::vector<V> v(n + offset + 1);
    for (auto& x : a) x = randomValue<A>(rng);
    for (auto& x : v) x = randomValue<V>(rng);
    std::vector<A> out(n + 2 * offset + 1, A{});
    const A* ap = a.data() + offset;
    // For offsets 0, 1 and 3 this is 0, 1 and 1, never more than offset, so n values fit. At
    // offset 3 data and values start at different indices, which a vector loop has to cope with.
    const V* vp = v.data() + (offset * 3) % (offset + 1);
    // The output index is 0, 2 or 6 for the offsets used, within the 2 * offset + 1 spare
    // elements. In place, output and data are the same memory.
    A* op = inPlace ? a.data() + offset : out.data() + 2 * offset % 7;
    std::vector<A> expected(n);
    // Computed before the launch, because an in-place run overwrites the data it would be computed
    // from.
    for (std::size_t i = 0; i < n; ++i) expected[i] = reference::setBitOf(ap[scalarA ? 0 : i], k + 1, reference::truth(vp[i]));
    launch<A, V>(op, ap, vp, scalarA ? 0 : 1, 1, n, k);
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(op[i], expected[i]) << "i=" << i << " k=" << k;
}

template <class A, class... V>
void everyValueClass(std::mt19937_64& rng) {
    // 16 elements of 8 bits fill one 128-bit vector, so 15, 16 and 17 fall just short, fit exactly
    // and leave one over; 33 leaves one after two vectors.
    for (std::size_t n : {0, 1, 3, 15, 16, 17, 33, 100}) {
        for (std::size_t offset : {0, 1, 3}) {
            for (bool scalarA : {false, true}) {
                for (bool inPlace : {false, true}) {
                    // A scalar data element is read for all n results, so writing the first result
                    // over it would change the input of the others.
                    if (scalarA && inPlace) continue;
                    SCOPED_TRACE(::testing::Message() << "n=" << n << " offset=" << offset << " scalarA=" << scalarA
                                                      << " inPlace=" << inPlace);
                    (compareLauncherWithModel<A, V>(rng, n, offset, scalarA, inPlace), ...);
                }
            }
        }
    }
}

// Each data class meets eleven value classes; with the eight data classes of the test below that
// makes 88 pairs, of which the six of equal class up to 32 bits take the 128-bit launcher.
template <class... A>
void everyPairWith(std::mt19937_64& rng) {
    (everyValueClass<A, signed char, unsigned char, short, unsigned short, int, unsigned int, long, unsigned long,
                     float, double, Logical>(rng),
     ...);
}

TEST(BitsetScalarPosition, EveryClassPairMatchesModel) {
    // A fixed seed makes a failure repeatable; the generator is shared by reference, so changing
    // the order of the calls changes the data.
    std::mt19937_64 rng(5);
    everyPairWith<signed char, unsigned char, short, unsigned short, int, unsigned int, long, unsigned long>(rng);
}

// The mask kernels: out[i] = M | a[i] or M & a[i], serially and in parallel.
template <class T>
void compareMaskKernels(std::mt19937_64& rng, std::size_t n, std::size_t offset, bool parallel) {
    const int k = static_cast<int>(rng() % (sizeof(T) * 8));
    using Mask = typename bitfcns::IntTraits<T>::Mask;
    using U = std::make_unsigned_t<T>;
    // The cast to U cuts the mask to the class's width before the signed conversion: for 8 bits
    // and k 3, set is 0x08 and clear is 0xF7.
    const T set = static_cast<T>(static_cast<U>(Mask{1} << k));
    const T clear = static_cast<T>(static_cast<U>(~(Mask{1} << k)));
    std::vector<T> a(n + offset);
    for (auto& x : a) x = randomValue<T>(rng);
    std::vector<T> orOut(n + offset), andOut(n + offset);
    // The mask is passed by address with stride 0, so set and clear have to outlive the bodies.
    // The output starts one element before the data offset, which gives the two different
    // alignments; the test for offset 0 keeps the index from wrapping below zero.
    const bitfcns::IntBitorBody<T> orBody{&set, a.data() + offset, orOut.data() + (offset ? offset - 1 : 0), 0, 1, n, {}, {}};
    const bitfcns::IntBitandBody<T> andBody{&clear, a.data() + offset, andOut.data(), 0, 1, n, {}, {}};
    // Both paths run the same body. TBB may split the range in the parallel one, so results must
    // not depend on where a piece begins.
    if (parallel) {
        bitfcns::parallelLaunch(bitfcns::IndexRange(0, n, 1), orBody, tbb::auto_partitioner());
        bitfcns::parallelLaunch(bitfcns::IndexRange(0, n, 1), andBody, tbb::auto_partitioner());
    } else {
        orBody(bitfcns::IndexRange(0, n, 1));
        andBody(bitfcns::IndexRange(0, n, 1));
    }
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(orBody.out[i], reference::setBitOf(a[offset + i], k + 1, true)) << i;
        ASSERT_EQ(andBody.out[i], reference::setBitOf(a[offset + i], k + 1, false)) << i;
    }
}

template <class... T>
void maskKernelsFor(std::mt19937_64& rng) {
    for (std::size_t n : {0, 1, 2, 3, 7, 15, 16, 17, 40, 5000}) {
        for (std::size_t offset : {0, 1, 2, 5}) {
            for (bool parallel : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "n=" << n << " offset=" << offset << " parallel=" << parallel);
                (compareMaskKernels<T>(rng, n, offset, parallel), ...);
            }
        }
    }
}

TEST(BitsetScalarPosition, MaskKernelsMatchModel) {
    std::mt19937_64 rng(7);
    maskKernelsFor<signed char, unsigned char, short, unsigned short, int, unsigned int, long, unsigned long>(rng);
}

// Size thresholds: the last serial count and the first parallel count give
// the reference's result, with no parallel launch and with one.
struct ThresholdCase {
    const char* name;
    std::size_t parallelFrom;
    std::function<void(std::size_t n)> check;  // runs a kernel of n elements and compares
};

template <class A, class V>
void launcherAtSize(std::size_t n) {
    // Seeded with n, so the data of a size doesn't depend on which cases ran before.
    std::mt19937_64 rng(n);
    std::vector<A> a(n);
    std::vector<V> v(n);
    for (auto& x : a) x = randomValue<A>(rng);
    for (auto& x : v) x = randomValue<V>(rng);
    std::vector<A> out(n);
    launch<A, V>(out.data(), a.data(), v.data(), 1, 1, n, 3);
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(out[i], reference::setBitOf(a[i], 3 + 1, reference::truth(v[i]))) << i;
}

// The 8-bit mask kernels are reached through the gateway: a scalar position
// with a scalar value.
void maskThroughGateway(std::size_t n) {
    Record a = make<unsigned char>({1, n});
    // 37 is odd, so i * 37 modulo 256 takes each byte value once in 256 elements.
    for (std::size_t i = 0; i < n; ++i) static_cast<unsigned char*>(a->data)[i] = static_cast<unsigned char>(i * 37);
    // Position 3 counted from 1 is the bit of weight 4, and the value 0 clears it: element 1 goes
    // from 37 to 33.
    const Record bit = scalar<double>(3), v = scalar<double>(0);
    Outcome o = call(intlogicBitSetFcn, args(a, bit, v));
    ASSERT_TRUE(o.ok()) << o.error;
    const auto* out = static_cast<const unsigned char*>(o.out->data);
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(out[i], static_cast<unsigned char>((i * 37) & ~4u)) << i;
}

TEST(BitsetScalarPosition, ThresholdPairs) {
    // The sizes come from the constants in the bitfcns namespace, so they follow when one is
    // retuned. One constant serves both element rows, whatever their classes.
    const ThresholdCase cases[] = {
        {"element kernel", bitfcns::kBitsetValuesParallelFrom, launcherAtSize<short, double>},
        {"element kernel, 64-bit own class", bitfcns::kBitsetValuesParallelFrom,
         launcherAtSize<unsigned long, unsigned long>},
        {"128-bit kernel, 8-bit", bitfcns::kBitsetSimdValuesParallelFrom<unsigned char>,
         launcherAtSize<unsigned char, unsigned char>},
        {"128-bit kernel, 16-bit", bitfcns::kBitsetSimdValuesParallelFrom<short>, launcherAtSize<short, short>},
        {"128-bit kernel, 32-bit", bitfcns::kBitsetSimdValuesParallelFrom<unsigned int>,
         launcherAtSize<unsigned int, unsigned int>},
        {"mask AND kernel, 8-bit, through the gateway", bitfcns::kBitsetMaskParallelFrom<unsigned char>,
         maskThroughGateway},
    };
    for (const ThresholdCase& c : cases) {
        for (std::size_t n : {c.parallelFrom - 1, c.parallelFrom}) {
            SCOPED_TRACE(::testing::Message() << c.name << " n=" << n);
            // The counter is cumulative, so the difference is what one check adds; a check may
            // therefore make just one kernel call and start no other parallel loop.
            const long launches = kastandin::parallelLaunches();
            c.check(n);
            EXPECT_EQ(kastandin::parallelLaunches() - launches, n < c.parallelFrom ? 0 : 1);
        }
    }
}

}  // namespace
