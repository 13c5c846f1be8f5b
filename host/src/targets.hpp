// The stand-in's vector loops, one table per target (instruction-set
// variant): sse2, the baseline, and avx2. Each target compiles the same
// rules (convert_rules.hpp, loop_rules.hpp) over its kit in a namespace of
// its own, kastandin::sse2 or kastandin::avx2 (kit/target.hpp), so no
// function is shared between two targets whatever the build type or the
// link order. loops() hands out the table of the target chosen once from the
// processor check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace kastandin {

enum class BitOp { kAnd, kOr, kXor };

// The operand pattern of an elementwise loop: both step, or one of them is a
// single value read for every element.
enum class Steps { kBoth, kFirstFixed, kSecondFixed };

// x op y on the bits of T, taken in its unsigned twin.
template <BitOp Op>
struct Bits {
    static constexpr BitOp op = Op;
    template <class T>
    T operator()(T x, T y) const noexcept {
        using U = std::make_unsigned_t<T>;
        const U u = static_cast<U>(x), v = static_cast<U>(y);
        if constexpr (Op == BitOp::kAnd) return static_cast<T>(static_cast<U>(u & v));
        else if constexpr (Op == BitOp::kOr) return static_cast<T>(static_cast<U>(u | v));
        else return static_cast<T>(static_cast<U>(u ^ v));
    }
};

// One target's loops for the integer type T: conversion to and from double
// (as convertValue converts) and the complement with strides.
template <class T>
struct IntegerLoops {
    void (*doubleToInteger)(const double* in, T* out, std::size_t n) noexcept;
    void (*integerToDouble)(const T* in, double* out, std::size_t n) noexcept;
    void (*complement)(T* out, const T* in, std::size_t outStride, std::size_t inStride, std::size_t n) noexcept;
};

// One target's elementwise loops out[0, n) = Bits<op>(a[i or 0], b[i or 0])
// for the 64-bit integer type T, by [op][steps]. Narrower operands are not
// in the table: they keep the baseline target, inlined where they run (an
// AVX2 target ran slower for logical and 8-bit operands).
template <class T>
struct BitsLoops {
    void (*zip[3][3])(const T* a, const T* b, T* out, std::size_t n) noexcept;
};

struct Loops {
    std::tuple<IntegerLoops<std::int8_t>, IntegerLoops<std::uint8_t>, IntegerLoops<std::int16_t>,
               IntegerLoops<std::uint16_t>, IntegerLoops<std::int32_t>, IntegerLoops<std::uint32_t>,
               IntegerLoops<std::int64_t>, IntegerLoops<std::uint64_t>>
        integers;
    std::tuple<BitsLoops<std::int64_t>, BitsLoops<std::uint64_t>> bits;

    template <class T>
    const IntegerLoops<T>& of() const noexcept {
        return std::get<IntegerLoops<T>>(integers);
    }
    template <BitOp Op, Steps S, class T>
    auto zip() const noexcept {
        return std::get<BitsLoops<T>>(bits).zip[static_cast<int>(Op)][static_cast<int>(S)];
    }
};

namespace sse2 {
extern const Loops kLoops;
}
namespace avx2 {
extern const Loops kLoops;
}

// The table of the target this processor runs, chosen once (avx2 where the
// processor runs AVX2), or sse2 while forceBaselineTarget (ka/standin.hpp)
// holds.
const Loops& loops() noexcept;

}  // namespace kastandin
