// The element rule of each bit function, written from its arithmetic
// definition on exact integers: every value of every integer class is a
// 128-bit integer, bit p of x is floor(x / 2^(p-1)) mod 2, a result is
// reduced modulo 2^w into its class, and shifts are products and floor
// quotients by powers of two. Nothing here works in the width of the class
// itself, so a rule shares no code or idiom with the kernels. (In 128 bits
// a right shift by k is the floor quotient by 2^k, and AND with 2^w - 1 the
// residue modulo 2^w, for every value of every class.)
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace reference {

using Int = __int128;
using UInt = unsigned __int128;

// An integer class: its width in bits and whether it is signed.
struct IntClass {
    int width;
    bool isSigned;
};

template <class T>
constexpr IntClass intClassOf() {
    static_assert(std::is_integral_v<T>);
    return {static_cast<int>(sizeof(T) * 8), std::is_signed_v<T>};
}

// 2^k for 0 <= k <= 126.
constexpr Int power2(int k) { return Int{1} << k; }

constexpr Int lowest(IntClass c) { return c.isSigned ? -power2(c.width - 1) : 0; }
constexpr Int highest(IntClass c) { return (c.isSigned ? power2(c.width - 1) : power2(c.width)) - 1; }
constexpr bool inClass(Int x, IntClass c) { return x >= lowest(c) && x <= highest(c); }

// x mod 2^w, from 0 to 2^w - 1.
constexpr Int residue(Int x, int w) { return x & (power2(w) - 1); }

// x reduced modulo 2^w into the range of class c.
constexpr Int wrap(Int x, IntClass c) {
    const Int r = residue(x, c.width);
    return r > highest(c) ? r - power2(c.width) : r;
}

// floor(x / 2^k), k >= 0.
constexpr Int floorDiv(Int x, int k) { return x >> k; }

// Bit p of x (1 = least significant), 0 or 1: floor(x / 2^(p-1)) mod 2.
constexpr int bit(Int x, int p) { return static_cast<int>(residue(floorDiv(x, p - 1), 1)); }

enum class Logic { And, Or, Xor };

// The base-2 digits of the residues of x and y combined digit by digit,
// read back in class c.
constexpr Int logic(Logic op, Int x, Int y, IntClass c) {
    const UInt u = static_cast<UInt>(residue(x, c.width));
    const UInt v = static_cast<UInt>(residue(y, c.width));
    const UInt r = op == Logic::And ? (u & v) : op == Logic::Or ? (u | v) : (u ^ v);
    return wrap(static_cast<Int>(r), c);
}

// The complement: every one of the w bits flipped, which is -x - 1 in
// two's complement (2^w - 1 - x for an unsigned class).
constexpr Int complement(Int x, IntClass c) { return wrap(-x - 1, c); }

// x with bit p made `value`: 2^(p-1) added or taken away when the bit
// differs, the sum reduced into class c.
constexpr Int setBit(Int x, int p, bool value, IntClass c) {
    const int now = bit(x, p);
    return wrap(x + (static_cast<int>(value) - now) * power2(p - 1), c);
}

// x shifted by s places, s already clamped to [-w, w] (every shift of w
// or more places in either direction gives what w places give): for s >= 0
// x * 2^s reduced into class c, for s < 0 floor(x / 2^-s).
constexpr Int shift(Int x, int s, IntClass c) {
    if (s >= c.width) return 0;
    if (s >= 0) return wrap(x * power2(s), c);
    return floorDiv(x, -s < c.width ? -s : c.width);
}

// A shift amount clamped to [-w, w]; nothing for a floating amount that is
// not a finite whole number.
constexpr int clampShift(Int s, int w) { return s >= w ? w : s <= -w ? -w : static_cast<int>(s); }
inline std::optional<int> shiftAmount(double s, int w) {
    if (!std::isfinite(s) || std::floor(s) != s) return std::nullopt;
    if (s >= w) return w;
    if (s <= -w) return -w;
    return static_cast<int>(s);
}

// A bit position of class width w: a whole number from 1 to w.
inline std::optional<int> position(Int p, int w) {
    if (p < 1 || p > w) return std::nullopt;
    return static_cast<int>(p);
}
inline std::optional<int> position(double p, int w) {
    if (!std::isfinite(p) || std::floor(p) != p || p < 1 || p > w) return std::nullopt;
    return static_cast<int>(p);
}

// A double read as a whole number of class c: finite, whole and inside the
// class, or nothing.
inline std::optional<Int> wholeIn(double x, IntClass c) {
    if (!std::isfinite(x) || std::floor(x) != x || std::fabs(x) >= 0x1p100) return std::nullopt;
    const Int v = static_cast<Int>(x);
    if (!inClass(v, c)) return std::nullopt;
    return v;
}

// The double nearest to x (ties to even), as every conversion of a 64-bit
// result to double rounds.
inline double toDouble(Int x) { return static_cast<double>(x); }

// Whether a value counts as true: any nonzero integer, any floating value
// that is not +0 or -0 (NaN is true).
template <class T>
bool truth(T v) {
    return !(v == T(0));
}

// ---- the same rules on values of a C++ integer type --------------------------

template <class T>
T fromInt(Int x) {
    return static_cast<T>(x);  // x is inside T
}

// Bit p (1-based) of v, 0 or 1.
template <class T>
int bitOf(T v, int p) {
    return bit(Int{v}, p);
}

template <class T>
T logicOf(Logic op, T x, T y) {
    return fromInt<T>(logic(op, Int{x}, Int{y}, intClassOf<T>()));
}

template <class T>
T complementOf(T x) {
    return fromInt<T>(complement(Int{x}, intClassOf<T>()));
}

// x with bit p (1-based) set (value true) or cleared.
template <class T>
T setBitOf(T x, int p, bool value) {
    return fromInt<T>(setBit(Int{x}, p, value, intClassOf<T>()));
}

// x shifted by s places: left for s > 0, right for s < 0; s may be any
// whole number.
template <class T>
T shiftOf(T x, long double s) {
    constexpr int w = sizeof(T) * 8;
    const int k = s >= w ? w : s <= -w ? -w : static_cast<int>(s);
    return fromInt<T>(shift(Int{x}, k, intClassOf<T>()));
}

}  // namespace reference
