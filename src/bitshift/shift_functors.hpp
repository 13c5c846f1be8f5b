// The functor pairs that shift every element by one count: the 128-bit
// functors, whose formula is their lane rule (bitshift/shift_lanes.hpp) on
// a lane kit, and their scalar partners.
#pragma once

#include "bitshift/shift_ops.hpp"
#include "frame/classes.hpp"

#include <cstdint>

namespace bitfcns {

// Left shift by count (1 to w - 1) of every lane of T: the low w bits of
// x * 2^count.
struct IntLeftShiftSSE2Ftor {
    std::int32_t count;
};

// Right shift by count (0 to w - 1) of every lane of T: arithmetic for a
// signed T, logical for an unsigned T.
struct IntRightShiftSSE2Ftor {
    std::int32_t count;
};

// The scalar partners: one element of T, shifted in its shift word.
template <class T>
struct IntLeftShiftFtor {
    std::int32_t count;
    T operator()(T x) const { return shiftLeftBits(x, static_cast<unsigned>(count)); }
};
template <class T>
struct IntRightShiftFtor {
    std::int32_t count;
    T operator()(T x) const { return shiftRightBits(x, static_cast<unsigned>(count)); }
};

}  // namespace bitfcns
