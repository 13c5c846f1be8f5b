// Whole vectors of single values tested at once: inside a range within
// int32 and whole. (Double values have their own range check, frame/whole.hpp.)
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <type_traits>

namespace bitfcns {

namespace whole_lanes_detail {

template <class F>
struct Lanes;

template <>
struct Lanes<float> {
    using V = __m128;
    static constexpr std::size_t count = 4;
    static V load(const float* p) noexcept { return _mm_loadu_ps(p); }
    static V all() noexcept { return _mm_castsi128_ps(_mm_set1_epi32(-1)); }
    static V set(float x) noexcept { return _mm_set1_ps(x); }
    static V passes(V x, V lo, V hi) noexcept {
        const V whole = _mm_cmpeq_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(x)), x);
        return _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(x, lo), _mm_cmple_ps(x, hi)), whole);
    }
    static V both(V a, V b) noexcept { return _mm_and_ps(a, b); }
    static bool allSet(V v) noexcept { return _mm_movemask_ps(v) == 15; }
};

}  // namespace whole_lanes_detail

// Tests the whole vectors of x[b, e), 16 bytes at a time: true when every
// value in them lies in [lo, hi] and is whole (it converts to int32 and
// back unchanged); NaN fails the compares. lo and hi lie inside int32.
// Sets end to the index after the last whole vector; the values from there
// to e are the caller's.
template <class F>
bool vectorsWholeWithin(const F* x, std::size_t b, std::size_t e, F lo, F hi, std::size_t& end) noexcept {
    using L = whole_lanes_detail::Lanes<F>;
    const typename L::V vlo = L::set(lo), vhi = L::set(hi);
    typename L::V ok = L::all();
    std::size_t i = b;
    for (; i + L::count <= e; i += L::count) ok = L::both(ok, L::passes(L::load(x + i), vlo, vhi));
    end = i;
    return L::allSet(ok);
}

}  // namespace bitfcns
