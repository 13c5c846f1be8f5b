// The test of single positions, written once over a lane kit L
// (kit/sse2.hpp, kit/avx2.hpp).
#pragma once

#include "kit/target.hpp"

#include <cstddef>

namespace bitfcns::KIT_TARGET {

// Every one of pos[b, e) is a whole number from 1 to width: the whole
// registers at once, the rest one by one. A value passes when
// 1 <= x <= width and x converts to int32 and back unchanged; NaN fails the
// compares, so the conversion only sees values inside the range.
template <class L>
bool singlesWithin(const float* pos, std::size_t b, std::size_t e, float width) noexcept {
    std::size_t i;
    bool ok = L::floatsWholeWithin(pos, b, e, 1.0f, width, i);
    for (; i < e; ++i) {
        const float x = pos[i];
        ok = ok && x >= 1.0f && x <= width && static_cast<float>(static_cast<int>(x)) == x;
    }
    return ok;
}

}  // namespace bitfcns::KIT_TARGET
