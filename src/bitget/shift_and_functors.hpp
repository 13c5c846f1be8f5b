// The shift-and functor pair: (x >> s) & m, per 128-bit vector and per
// element. With m = 1 and 0 <= s < width, both give bit s of x as 0 or 1.
// The 128-bit formula is the lane rule of bitget/shift_and_lanes.hpp on a
// lane kit.
#pragma once

#include "bitget/kernels.hpp"
#include "frame/classes.hpp"

#include <cstdint>

namespace bitfcns {

// Per lane of T: x shifted right logically by s, AND m. 8-bit lanes take a
// 16-bit shift with the s top bits of every byte cleared; a count of the
// lane width or more gives 0 in every lane.
struct IntRightShiftAndSSE2Ftor {
    std::int32_t s;
};

// Per element: (x >> s) & m as T. 8- and 16-bit x is widened to 32 bits
// first; the shift is arithmetic for signed T and logical for unsigned T, 32
// bits wide (count modulo 32) or, for 64-bit T, 64 bits wide (count modulo 64).
template <class T>
struct IntRightShiftAndFtor {
    std::int32_t s;

    T operator()(T x, T m) const {
        using Wide = BitOperand<T>;
        constexpr unsigned bits = sizeof(Wide) * 8;
        const Wide shifted = static_cast<Wide>(static_cast<Wide>(x) >> (static_cast<unsigned>(s) % bits));
        return static_cast<T>(shifted & static_cast<Wide>(m));
    }
};

}  // namespace bitfcns
