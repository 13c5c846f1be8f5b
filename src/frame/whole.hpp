// Whole-number tests: floors of double and single values, and the range of
// a double array against an integer class.
#pragma once

#include "ka/array.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace bitfcns {

// Floor of a double; -0.0, NaN, infinities and |x| >= 2^52 come back with
// their own bits.
inline double floorDouble(double x) noexcept {
    if (x <= 2147483647.0 && x >= -2147483647.0) {
        if (x == 0.0) return x;
        const double t = static_cast<double>(static_cast<std::int32_t>(x));
        if (t == x) return t;
        return t > x ? t - 1.0 : t;
    }
    if (x != x || x >= 4503599627370496.0 || x <= -4503599627370496.0) return x;
    // 2^31 - 1 < |x| < 2^52: every fraction bit lies in the low word.
    const std::uint64_t u = std::bit_cast<std::uint64_t>(x);
    std::uint32_t hi = static_cast<std::uint32_t>(u >> 32);
    std::uint32_t lo = static_cast<std::uint32_t>(u);
    const int e = static_cast<int>((hi >> 20) & 0x7FF);
    const std::uint32_t mask = 0xFFFFFFFFu >> (e - 1043);
    if ((lo & mask) == 0) return x;
    if (x < 0) {
        const std::uint32_t add = 1u << (1075 - e);
        const std::uint32_t sum = lo + add;
        if (sum < lo) ++hi;
        lo = sum;
    }
    lo &= ~mask;
    return std::bit_cast<double>((static_cast<std::uint64_t>(hi) << 32) | lo);
}

// Floor of a single value, by integer operations on its bit pattern.
inline float floorFloat(float x) noexcept {
    std::uint32_t u = std::bit_cast<std::uint32_t>(x);
    const int e = static_cast<int>((u >> 23) & 0xFF) - 127;
    if (e > 22) return x;
    if (e < 0) {
        if ((u & 0x80000000u) == 0) return 0.0f;
        if ((u & 0x7FFFFFFFu) == 0) return x;
        return -1.0f;
    }
    const std::uint32_t m = 0x7FFFFFu >> e;
    if ((u & m) == 0) return x;
    if (u & 0x80000000u) u += 0x800000u >> e;
    return std::bit_cast<float>(u & ~m);
}

// Inclusive lower and upper bounds of an integer class, in double; the
// 64-bit upper bounds (2^63 and 2^64) are exclusive.
struct IntegerRange {
    double lo;
    double hi;
    bool hiExclusive;
};
IntegerRange integerRange(kaClassID cls) noexcept;

// x is finite, whole and inside the range.
inline bool fitsRange(double x, const IntegerRange& r) noexcept {
    if (!(x <= 1.7976931348623157e308 && x >= -1.7976931348623157e308)) return false;
    if (floorDouble(x) != x) return false;
    if (!(x >= r.lo)) return false;
    return r.hiExclusive ? x < r.hi : x <= r.hi;
}

// Every one of the n values x[0, n) is finite, whole and inside the range:
// the answer of fitsRange over them. Long runs are checked over TBB's
// worker threads (not an element kernel's parallel launch).
bool allFitRange(const double* x, std::uint64_t n, const IntegerRange& r);

// The serial check of allFitRange on one kit: SSE2, and AVX2 for
// processors that have it (allFitRange picks it then).
using RangeCheck = bool (*)(const double* x, std::size_t n, const IntegerRange& r);
RangeCheck sse2RangeCheck(bool hiExclusive) noexcept;
RangeCheck avx2RangeCheck(bool hiExclusive) noexcept;

// Every element of a double array is finite, whole and inside the range of
// the class (int64's range for a class id outside 8 to 15).
bool fitsIntegerClass(const kaArray_tag* a, kaClassID cls);

// Both arrays have the same number of dimensions and equal extents.
bool sameSize(const kaArray_tag* x, const kaArray_tag* y);

}  // namespace bitfcns

namespace bitfcns {

// A double that passed its range check, as a value of integer type T.
// uint64 values at or above 2^63 go through the signed range with the top
// bit set afterwards.
template <class T>
inline T wholeToInteger(double x) noexcept {
    if constexpr (std::is_same_v<T, unsigned long>) {
        constexpr double two63 = 9223372036854775808.0;
        if (x < two63) return static_cast<unsigned long>(static_cast<long>(x));
        return static_cast<unsigned long>(static_cast<long>(x - two63)) | (1ul << 63);
    } else {
        return static_cast<T>(x);
    }
}

}  // namespace bitfcns
