// The lane rules of the one-count shift functors (bitshift/shift_functors.hpp),
// written once over a lane kit K. Built for SSE2 through
// bitshift/shift_simd.hpp and for AVX2 in bitshift/avx2.cpp, inside the
// AVX2 region; templates only.
#pragma once

#include "kit/target.hpp"

#include "bitshift/shift_functors.hpp"
#include "frame/classes.hpp"
#include "frame/target.hpp"

#include <cstdint>

namespace bitfcns::KIT_TARGET {

// Every lane of T shifted left by the count (1 to w - 1).
template <class K, class T>
struct LeftShiftLanes {
    using I = typename K::I;
    typename K::Count count;
    // 8-bit lanes: the bits that stay in their byte.
    I keep;

    explicit LeftShiftLanes(const IntLeftShiftSSE2Ftor& f)
        : count(K::count(f.count)), keep(K::splatInt(static_cast<std::uint8_t>(std::uint64_t{0xFF} << f.count))) {}

    I operator()(I v) const {
        if constexpr (sizeof(T) == 1) {
            // No kit shifts 8-bit lanes: the 16-bit shift moves the top bits
            // of each low byte into the bottom of its high byte, and clearing
            // the low count bits of every byte removes them.
            return K::bitAnd(K::template shiftLeftLanes<16>(v, count), keep);
        } else {
            return K::template shiftLeftLanes<IntTraits<T>::width>(v, count);
        }
    }
};

// Every lane of T shifted right by the count (0 to w - 1): arithmetic for a
// signed T, logical for an unsigned T.
template <class K, class T>
struct RightShiftLanes {
    using I = typename K::I;
    typename K::Count count;
    // 8-bit lanes: the bits that stay in their byte, and the sign bit after
    // the shift.
    I keep;
    I sign;

    explicit RightShiftLanes(const IntRightShiftSSE2Ftor& f)
        : count(K::count(f.count)),
          keep(K::splatInt(static_cast<std::uint8_t>(std::uint64_t{0xFF} >> f.count))),
          sign(K::splatInt(static_cast<std::uint8_t>(std::uint64_t{0x80} >> f.count))) {}

    I operator()(I v) const {
        if constexpr (sizeof(T) == 1) {
            // A 16-bit logical shift, then the count top bits of every byte
            // (those the high byte shifted in) cleared; for int8 the sign
            // bit, now at bit 7 - count, is spread upwards by (r ^ m) - m.
            const I r = K::bitAnd(K::template shiftRightLanes<16>(v, count), keep);
            if constexpr (IntTraits<T>::isSigned) return K::template sub<8>(K::bitXor(r, sign), sign);
            else return r;
        } else if constexpr (sizeof(T) < 8 && IntTraits<T>::isSigned) {
            return K::template shiftRightArith<IntTraits<T>::width>(v, count);
        } else if constexpr (IntTraits<T>::isSigned) {
            // No kit shifts 64-bit lanes arithmetically: with m all ones in
            // a negative lane and zero else, ((v ^ m) >> c) ^ m shifts in
            // copies of the sign bit, as the scalar functor does.
            const I m = K::spreadSign64(v);
            return K::bitXor(K::template shiftRightLanes<64>(K::bitXor(v, m), count), m);
        } else {
            return K::template shiftRightLanes<IntTraits<T>::width>(v, count);
        }
    }
};

template <class T>
LeftShiftLanes<Kit, T> ruleOf(const IntLeftShiftSSE2Ftor& f, TypeTag<T>, Target) noexcept {
    return LeftShiftLanes<Kit, T>(f);
}
template <class T>
RightShiftLanes<Kit, T> ruleOf(const IntRightShiftSSE2Ftor& f, TypeTag<T>, Target) noexcept {
    return RightShiftLanes<Kit, T>(f);
}

}  // namespace bitfcns::KIT_TARGET
