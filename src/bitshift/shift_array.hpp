// The shift of each element by its own shift value.
#pragma once

#include "bitshift/shift_ops.hpp"

namespace bitfcns {

// a shifted by s: left for s > 0, right for s <= 0 (arithmetic for a signed
// A); once |s| reaches the width w the result is 0, or -1 for a negative a
// of a signed class shifted right. Single and double shift values are whole
// and finite; integer shift values may be anything.
template <class A, class N>
struct bitshiftVVFtor {
    int w;

    A operator()(A a, N s) const {
        // Every value near +-w is exact in double, so this is the exact test.
        const double d = static_cast<double>(s);
        if (d >= w) return A{0};
        if (d <= -w) {
            if constexpr (IntTraits<A>::isSigned) return a < 0 ? A{-1} : A{0};
            else return A{0};
        }
        const int k = static_cast<int>(s);
        return k > 0 ? shiftLeftBits(a, static_cast<unsigned>(k)) : shiftRightBits(a, static_cast<unsigned>(-k));
    }
};

}  // namespace bitfcns
