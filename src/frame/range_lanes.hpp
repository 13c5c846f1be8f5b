// The range check of double values, written once over a lane kit L
// (kit/sse2.hpp, kit/avx2.hpp).
#pragma once

#include "kit/target.hpp"

#include "frame/thresholds.hpp"
#include "frame/whole.hpp"

#include <cstddef>

namespace bitfcns::KIT_TARGET {

// All-ones in each lane whose value is whole and inside [lo, hi] (hi
// excluded when Exclusive); NaN fails the range compares, and the bounds
// are finite, so a lane inside them is finite. A value of magnitude below
// 2^52 is whole when adding and removing 2^52 (which rounds it to an
// integer) leaves it unchanged; larger ones are clamped to 2^52, which
// passes, as every double from 2^52 up is whole.
template <class L, bool Exclusive>
typename L::MaskD fitLanes(typename L::D v, typename L::D lo, typename L::D hi) noexcept {
    const typename L::D two52 = L::splat(0x1p52);
    const typename L::MaskD inside = L::both(L::ge(v, lo), Exclusive ? L::lt(v, hi) : L::le(v, hi));
    const typename L::D t = L::min(L::andNot(L::splat(-0.0), v), two52);
    return L::both(inside, L::eq(L::sub(L::add(t, two52), two52), t));
}

// fitsRange holds for every one of x[0, n): tested in blocks without
// branches inside a block, the last few values one by one.
template <class L, bool Exclusive>
bool allFitLanes(const double* x, std::size_t n, const IntegerRange& r) noexcept {
    const typename L::D lo = L::splat(r.lo);
    const typename L::D hi = L::splat(r.hi);
    for (std::size_t b = 0; b < n; b += kRangeCheckBlock) {
        const std::size_t e = b + kRangeCheckBlock < n ? b + kRangeCheckBlock : n;
        typename L::MaskD ok0 = L::allLanes();
        typename L::MaskD ok1 = ok0;
        std::size_t i = b;
        for (; i + 2 * L::size <= e; i += 2 * L::size) {
            ok0 = L::both(ok0, fitLanes<L, Exclusive>(L::load(x + i), lo, hi));
            ok1 = L::both(ok1, fitLanes<L, Exclusive>(L::load(x + i + L::size), lo, hi));
        }
        if (i + L::size <= e) {
            ok0 = L::both(ok0, fitLanes<L, Exclusive>(L::load(x + i), lo, hi));
            i += L::size;
        }
        if (!L::allTrue(L::both(ok0, ok1))) return false;
        for (; i < e; ++i)
            if (!fitsRange(x[i], r)) return false;
    }
    return true;
}

}  // namespace bitfcns::KIT_TARGET
