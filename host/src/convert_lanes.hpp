// The loops of convert_if_needed between double and the integer classes,
// written once over a lane kit L (lanes_sse2.hpp, lanes_avx2.hpp). Every
// function here is a template over L, so that the AVX2 instances, compiled
// for AVX2 in convert_avx2.cpp, share no code with the SSE2 ones.
#pragma once

#include "ka/elemtypes.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace kastandin::convert_lanes {

// 2^52 + 2^51: added to a whole double of magnitude below 2^51, it leaves
// the value's two's complement in the low bits of the sum's encoding.
inline constexpr double kMagic = 0x1.8p52;

// Elements per block of the double-to-integer test: a block that passes
// converts by the bit tricks, one that fails element by element.
inline constexpr std::size_t kBlock = 256;

// All-ones in each lane whose value is whole and inside To's range (the
// 64-bit upper bounds, 2^63 and 2^64, excluded). Inside a 32-bit range,
// adding and taking away kMagic rounds a value to a whole number.
template <class L, class To>
typename L::D fits(typename L::D x) noexcept {
    constexpr double lo = static_cast<double>(std::numeric_limits<To>::min());
    if constexpr (sizeof(To) < 8) {
        constexpr double hi = static_cast<double>(std::numeric_limits<To>::max());
        const typename L::D magic = L::splat(kMagic);
        const typename L::D whole = L::eq(L::sub(L::add(x, magic), magic), x);
        return L::bitAnd(whole, L::bitAnd(L::ge(x, L::splat(lo)), L::le(x, L::splat(hi))));
    } else {
        // One above the largest value, exact in double.
        constexpr double above = 2.0 * static_cast<double>(std::numeric_limits<To>::max() / 2 + 1);
        return L::bitAnd(L::whole(x), L::bitAnd(L::ge(x, L::splat(lo)), L::lt(x, L::splat(above))));
    }
}

// Whether every one of x[0, n) is whole and inside To's range; n is a
// multiple of L::size.
template <class L, class To>
bool allFit(const double* x, std::size_t n) noexcept {
    typename L::D ok0 = L::allOnes(), ok1 = L::allOnes();
    std::size_t i = 0;
    for (; i + 2 * L::size <= n; i += 2 * L::size) {
        ok0 = L::bitAnd(ok0, fits<L, To>(L::load(x + i)));
        ok1 = L::bitAnd(ok1, fits<L, To>(L::load(x + i + L::size)));
    }
    if (i < n) ok0 = L::bitAnd(ok0, fits<L, To>(L::load(x + i)));
    return L::allSet(L::bitAnd(ok0, ok1));
}

// out[0, n) = in[0, n), every value whole and inside To's range (below
// 64 bits).
template <class To>
void wholeToInteger(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    static_assert(sizeof(To) < 8);
    // |x| < 2^32: the low bits of x + kMagic hold x.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<To>(std::bit_cast<std::uint64_t>(in[i] + kMagic));
}

// out[0, n) = floatToInteger<To>(in[0, n)) for n a multiple of L::size:
// by the bit tricks when every value is whole and in range, else element by
// element.
template <class L, class To>
void convertBlock(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    bool fit;
    if constexpr (sizeof(To) < 8) {
        fit = allFit<L, To>(in, n);
        if (fit) wholeToInteger(in, out, n);
    } else {
        // Converted as the values are tested, and again one by one if any fails.
        typename L::D ok0 = L::allOnes(), ok1 = L::allOnes();
        std::size_t i = 0;
        for (; i + 2 * L::size <= n; i += 2 * L::size) {
            const typename L::D x0 = L::load(in + i), x1 = L::load(in + i + L::size);
            ok0 = L::bitAnd(ok0, fits<L, To>(x0));
            ok1 = L::bitAnd(ok1, fits<L, To>(x1));
            L::storeInt(out + i, L::wholeToBits64(x0));
            L::storeInt(out + i + L::size, L::wholeToBits64(x1));
        }
        if (i < n) {
            const typename L::D x = L::load(in + i);
            ok0 = L::bitAnd(ok0, fits<L, To>(x));
            L::storeInt(out + i, L::wholeToBits64(x));
        }
        fit = L::allSet(L::bitAnd(ok0, ok1));
    }
    if (!fit) {
        for (std::size_t i = 0; i < n; ++i) out[i] = floatToInteger<To>(in[i]);
    }
}

// out[0, n) = floatToInteger<To>(in[0, n)), in blocks; the last few values
// as one vector whose other lanes are 0.
template <class L, class To>
void doubleToInteger(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    const std::size_t whole = n - n % L::size;
    for (std::size_t b = 0; b < whole; b += kBlock) convertBlock<L>(in + b, out + b, std::min(kBlock, whole - b));
    if (whole == n) return;
    const typename L::D x = L::loadFirst(in + whole, n - whole);
    if (!L::allSet(fits<L, To>(x))) {
        for (std::size_t i = whole; i < n; ++i) out[i] = floatToInteger<To>(in[i]);
        return;
    }
    std::uint64_t r[L::size];
    if constexpr (sizeof(To) < 8) L::storeInt(r, L::bits(L::add(x, L::splat(kMagic))));
    else L::storeInt(r, L::wholeToBits64(x));
    for (std::size_t i = whole; i < n; ++i) out[i] = static_cast<To>(r[i - whole]);
}

// out[0, n) = in[0, n) as doubles, rounded as static_cast rounds.
template <class L, class From>
void integerToDouble(const From* __restrict in, double* __restrict out, std::size_t n) noexcept {
    if constexpr (sizeof(From) < 4 || std::is_same_v<From, std::int32_t>) {
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<double>(static_cast<std::int32_t>(in[i]));
    } else if constexpr (std::is_same_v<From, std::uint32_t>) {
        // 2^52 + v, exact; less 2^52, exact.
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::bit_cast<double>(0x4330000000000000u | std::uint64_t{in[i]}) - 0x1p52;
    } else {
        // v = h * 2^32 + l: (2^84 + h * 2^32) - (2^84 + 2^52) and 2^52 + l are
        // exact, so their sum rounds v once, as static_cast does. A signed v
        // is offset by 2^63 into the unsigned range, and the offset taken
        // back in the same exact subtraction.
        constexpr bool isSigned = std::is_signed_v<From>;
        constexpr std::int64_t flip = isSigned ? std::numeric_limits<std::int64_t>::min() : 0;
        constexpr double highBias = isSigned ? 0x1p84 + 0x1p63 + 0x1p52 : 0x1p84 + 0x1p52;
        const typename L::I highExp = L::splat64(0x4530000000000000);
        const typename L::I lowExp = L::splat64(0x4330000000000000);
        const auto convert = [&](typename L::I v) {
            const typename L::I u = L::bitXor(v, L::splat64(flip));
            const typename L::D high = L::sub(L::fromBits(L::bitOr(L::high32(u), highExp)), L::splat(highBias));
            const typename L::D low = L::fromBits(L::bitOr(L::bitAnd(u, L::splat64(0xFFFFFFFF)), lowExp));
            return L::add(high, low);
        };
        const std::size_t whole = n - n % L::size;
        for (std::size_t i = 0; i < whole; i += L::size) L::store(out + i, convert(L::loadInt(in + i)));
        if (whole == n) return;
        // The last few values, in one vector whose other lanes are 0.
        double r[L::size];
        L::store(r, convert(L::loadFirstInt(in + whole, n - whole)));
        for (std::size_t i = whole; i < n; ++i) out[i] = r[i - whole];
    }
}

}  // namespace kastandin::convert_lanes
