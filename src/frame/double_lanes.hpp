// Double values that passed their range check as 64-bit integer lanes and
// back, written once over a lane kit L (Sse2Lanes, Avx2Lanes): exact
// conversions, and rounding to nearest even where a 64-bit result has more
// than 53 significant bits, as static_cast<double> rounds. The double roads
// build their vector element rules on these.
#pragma once

#include "frame/classes.hpp"

#include <cstdint>

namespace bitfcns::lanes {

// 1.5 * 2^52: a whole x with |x| < 2^51 added to it gives the bit pattern
// kMagicBits + x, and the double of the pattern kMagicBits + v is
// kMagic + v for an integer v with |v| < 2^51.
inline constexpr double kMagic = 0x1.8p52;
inline constexpr std::int64_t kMagicBits = 0x4338000000000000;

// Each lane's whole value x, |x| < 2^51, as a 64-bit integer.
template <class L>
typename L::I smallWholeToInt64(typename L::D x) noexcept {
    return L::sub64(L::bits(L::add(x, L::splat(kMagic))), L::splat64(kMagicBits));
}

// Each lane's 64-bit integer v, |v| < 2^51, as a double (0 gives +0.0).
template <class L>
typename L::D smallInt64ToDouble(typename L::I v) noexcept {
    return L::sub(L::fromBits(L::add64(v, L::splat64(kMagicBits))), L::splat(kMagic));
}

// Each lane's unsigned 64-bit integer as the nearest double: hi * 2^32 and
// lo are exact in double (as 2^84 + hi * 2^32 and 2^52 + lo), and their sum
// is rounded once.
template <class L>
typename L::D uint64ToDouble(typename L::I v) noexcept {
    const typename L::I hi = L::bitOr(L::template shiftRight<32>(v), L::splat64(0x4530000000000000));
    const typename L::I lo = L::bitOr(L::bitAnd(v, L::splat64(0xFFFFFFFF)), L::splat64(0x4330000000000000));
    return L::add(L::sub(L::fromBits(hi), L::splat(0x1.00000001p84)), L::fromBits(lo));
}

// Each lane's signed 64-bit integer as the nearest double: the same, with
// the signed upper word offset by 2^31 to read it unsigned.
template <class L>
typename L::D int64ToDouble(typename L::I v) noexcept {
    const typename L::I hi = L::bitOr(L::bitXor(L::template shiftRight<32>(v), L::splat64(0x80000000)),
                                      L::splat64(0x4530000000000000));
    const typename L::I lo = L::bitOr(L::bitAnd(v, L::splat64(0xFFFFFFFF)), L::splat64(0x4330000000000000));
    return L::add(L::sub(L::fromBits(hi), L::splat(0x1.00000801p84)), L::fromBits(lo));
}

// Each lane's double x, a whole value inside T, as T's value extended to
// 64 bits (sign-extended for a signed T; uint64 as its pattern).
template <class L, class T>
typename L::I toInt64(typename L::D x) noexcept {
    if constexpr (sizeof(T) < 8) return smallWholeToInt64<L>(x);
    else return L::wholeToBits64(x);
}

// Each lane's value of T, held extended to 64 bits, as the double that
// static_cast<double> gives for it.
template <class L, class T>
typename L::D extendedToDouble(typename L::I v) noexcept {
    if constexpr (sizeof(T) < 8) return smallInt64ToDouble<L>(v);
    else if constexpr (IntTraits<T>::isSigned) return int64ToDouble<L>(v);
    else return uint64ToDouble<L>(v);
}

// Each lane's low w bits (w the width of T) read as T, extended to 64 bits.
template <class L, class T>
typename L::I extendLowBits(typename L::I v) noexcept {
    if constexpr (sizeof(T) == 8) {
        return v;
    } else {
        constexpr unsigned w = IntTraits<T>::width;
        v = L::bitAnd(v, L::splat64((std::int64_t{1} << w) - 1));
        if constexpr (IntTraits<T>::isSigned) {
            const typename L::I sign = L::splat64(std::int64_t{1} << (w - 1));
            v = L::sub64(L::bitXor(v, sign), sign);
        }
        return v;
    }
}

// Each lane's low w bits read as T, as a double.
template <class L, class T>
typename L::D lowBitsToDouble(typename L::I v) noexcept {
    return extendedToDouble<L, T>(extendLowBits<L, T>(v));
}

// Each lane's whole double k, 0 <= k <= 63, as a shift count.
template <class L>
typename L::I shiftCounts(typename L::D k) noexcept {
    return L::bitAnd(L::bits(L::add(k, L::splat(0x1p52))), L::splat64(63));
}

// The lanes of a where mask is all-ones, of b elsewhere.
template <class L, class V>
V select(V mask, V a, V b) noexcept {
    return L::bitOr(L::bitAnd(mask, a), L::andNot(mask, b));
}

// Every lane all-ones when the logical byte is nonzero.
template <class L>
typename L::I valueMask(std::uint8_t v) noexcept {
    return v ? L::splat64(-1) : L::zeroI();
}

}  // namespace bitfcns::lanes
