// The rules of convert_if_needed's loops between double and the integer
// classes, over the kit of the target KIT_TARGET (kit/target.hpp), in
// kastandin::KIT_TARGET. Include the target's kit first.
#pragma once

#include "ka/elemtypes.hpp"
#include "kit/target.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace kastandin::KIT_TARGET {

using Kit = ::kit::KIT_TARGET::Lanes;

// Elements per block of the double-to-integer test: a block that passes
// converts by the bit tricks, one that fails element by element.
inline constexpr std::size_t kBlock = 256;

// The lanes whose value is whole and inside To's range (the 64-bit upper
// bounds, 2^63 and 2^64, excluded). Inside a 32-bit range, adding and taking
// away Kit::kMagic rounds a value to a whole number.
template <class To>
Kit::MaskD fits(Kit::D x) noexcept {
    constexpr double lo = static_cast<double>(std::numeric_limits<To>::min());
    if constexpr (sizeof(To) < 8) {
        constexpr double hi = static_cast<double>(std::numeric_limits<To>::max());
        const Kit::D magic = Kit::splat(Kit::kMagic);
        const Kit::MaskD whole = Kit::eq(Kit::sub(Kit::add(x, magic), magic), x);
        return Kit::both(whole, Kit::both(Kit::ge(x, Kit::splat(lo)), Kit::le(x, Kit::splat(hi))));
    } else {
        // One above the largest value, exact in double.
        constexpr double above = 2.0 * static_cast<double>(std::numeric_limits<To>::max() / 2 + 1);
        return Kit::both(Kit::whole(x), Kit::both(Kit::ge(x, Kit::splat(lo)), Kit::lt(x, Kit::splat(above))));
    }
}

// Whether every one of x[0, n) is whole and inside To's range; n is a
// multiple of Kit::size.
template <class To>
bool allFit(const double* x, std::size_t n) noexcept {
    Kit::MaskD ok0 = Kit::allLanes(), ok1 = Kit::allLanes();
    std::size_t i = 0;
    for (; i + 2 * Kit::size <= n; i += 2 * Kit::size) {
        ok0 = Kit::both(ok0, fits<To>(Kit::load(x + i)));
        ok1 = Kit::both(ok1, fits<To>(Kit::load(x + i + Kit::size)));
    }
    if (i < n) ok0 = Kit::both(ok0, fits<To>(Kit::load(x + i)));
    return Kit::allTrue(Kit::both(ok0, ok1));
}

// out[0, n) = in[0, n), every value whole and inside To's range (below
// 64 bits).
template <class To>
void wholeToInteger(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    static_assert(sizeof(To) < 8);
    // |x| < 2^32: the low bits of x + Kit::kMagic hold x.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<To>(std::bit_cast<std::uint64_t>(in[i] + Kit::kMagic));
}

// out[0, n) = floatToInteger<To>(in[0, n)) for n a multiple of Kit::size:
// by the bit tricks when every value is whole and in range, else element by
// element.
template <class To>
void convertBlock(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    bool fit;
    if constexpr (sizeof(To) < 8) {
        fit = allFit<To>(in, n);
        if (fit) wholeToInteger(in, out, n);
    } else {
        // Converted as the values are tested, and again one by one if any fails.
        Kit::MaskD ok0 = Kit::allLanes(), ok1 = Kit::allLanes();
        std::size_t i = 0;
        for (; i + 2 * Kit::size <= n; i += 2 * Kit::size) {
            const Kit::D x0 = Kit::load(in + i), x1 = Kit::load(in + i + Kit::size);
            ok0 = Kit::both(ok0, fits<To>(x0));
            ok1 = Kit::both(ok1, fits<To>(x1));
            Kit::storeAny(out + i, Kit::wholeToBits64(x0));
            Kit::storeAny(out + i + Kit::size, Kit::wholeToBits64(x1));
        }
        if (i < n) {
            const Kit::D x = Kit::load(in + i);
            ok0 = Kit::both(ok0, fits<To>(x));
            Kit::storeAny(out + i, Kit::wholeToBits64(x));
        }
        fit = Kit::allTrue(Kit::both(ok0, ok1));
    }
    if (!fit) {
        for (std::size_t i = 0; i < n; ++i) out[i] = floatToInteger<To>(in[i]);
    }
}

// out[0, n) = floatToInteger<To>(in[0, n)), in blocks; the last few values
// as one vector whose other lanes are 0.
template <class To>
void doubleToInteger(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    const std::size_t whole = n - n % Kit::size;
    for (std::size_t b = 0; b < whole; b += kBlock) convertBlock(in + b, out + b, std::min(kBlock, whole - b));
    if (whole == n) return;
    const Kit::D x = Kit::loadFirst(in + whole, n - whole);
    if (!Kit::allTrue(fits<To>(x))) {
        for (std::size_t i = whole; i < n; ++i) out[i] = floatToInteger<To>(in[i]);
        return;
    }
    std::uint64_t r[Kit::size];
    Kit::storeAny(r, Kit::toInt64<To>(x));
    for (std::size_t i = whole; i < n; ++i) out[i] = static_cast<To>(r[i - whole]);
}

// out[0, n) = in[0, n) as doubles, rounded as static_cast rounds.
template <class From>
void integerToDouble(const From* __restrict in, double* __restrict out, std::size_t n) noexcept {
    if constexpr (sizeof(From) < 4 || std::is_same_v<From, std::int32_t>) {
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<double>(static_cast<std::int32_t>(in[i]));
    } else if constexpr (std::is_same_v<From, std::uint32_t>) {
        // 2^52 + v, exact; less 2^52, exact.
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::bit_cast<double>(0x4330000000000000u | std::uint64_t{in[i]}) - 0x1p52;
    } else {
        // Rounded once, as static_cast rounds (the kit's extendedToDouble).
        const std::size_t whole = n - n % Kit::size;
        for (std::size_t i = 0; i < whole; i += Kit::size)
            Kit::store(out + i, Kit::extendedToDouble<From>(Kit::loadAny(in + i)));
        if (whole == n) return;
        // The last few values, in one vector whose other lanes are 0.
        double r[Kit::size];
        Kit::store(r, Kit::extendedToDouble<From>(Kit::loadFirstInt(in + whole, n - whole)));
        for (std::size_t i = whole; i < n; ++i) out[i] = r[i - whole];
    }
}

}  // namespace kastandin::KIT_TARGET
