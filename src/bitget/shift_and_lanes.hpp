// The lane rule of the shift-and functor (bitget/shift_and_functors.hpp),
// written once over a lane kit K. Built for SSE2 through bitget/shift_and.hpp
// and for AVX2 in bitget/avx2.cpp, inside the AVX2 region; templates
// only.
#pragma once

#include "kit/target.hpp"

#include "bitget/shift_and_functors.hpp"
#include "frame/classes.hpp"
#include "frame/target.hpp"

#include <cstdint>

namespace bitfcns::KIT_TARGET {

template <class K, class T>
struct ShiftAndLanes {
    using I = typename K::I;
    // The count register holds s zero-extended to 64 bits.
    typename K::Count count;
    // 8-bit lanes: the bits that stay in their byte (none from a count of 8 on).
    I keep;

    explicit ShiftAndLanes(const IntRightShiftAndSSE2Ftor& f)
        : count(K::count(f.s)),
          keep(K::splatInt(static_cast<std::uint8_t>(static_cast<unsigned>(f.s) < 8 ? 0xFFu >> f.s : 0u))) {}

    I operator()(I x, I m) const {
        if constexpr (sizeof(T) == 1) return K::bitAnd(K::bitAnd(K::template shiftRightLanes<16>(x, count), keep), m);
        else return K::bitAnd(K::template shiftRightLanes<IntTraits<T>::width>(x, count), m);
    }
};

template <class T>
ShiftAndLanes<Kit, T> ruleOf(const IntRightShiftAndSSE2Ftor& f, TypeTag<T>, Target) noexcept {
    return ShiftAndLanes<Kit, T>(f);
}

}  // namespace bitfcns::KIT_TARGET
