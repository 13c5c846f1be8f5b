#include "frame/whole.hpp"

#include "frame/array.hpp"

#include <algorithm>

#include <emmintrin.h>

namespace bitfcns {

IntegerRange integerRange(kaClassID cls) noexcept {
    switch (cls) {
        case kaINT8_CLASS: return {-128.0, 127.0, false};
        case kaUINT8_CLASS: return {0.0, 255.0, false};
        case kaINT16_CLASS: return {-32768.0, 32767.0, false};
        case kaUINT16_CLASS: return {0.0, 65535.0, false};
        case kaINT32_CLASS: return {-2147483648.0, 2147483647.0, false};
        case kaUINT32_CLASS: return {0.0, 4294967295.0, false};
        case kaUINT64_CLASS: return {0.0, 18446744073709551616.0, true};
        default: return {-9223372036854775808.0, 9223372036854775808.0, true};
    }
}

bool allFitRange(const double* x, std::uint64_t n, const IntegerRange& r) noexcept {
    // A block whose elements all lie inside the class range and inside
    // +-(2^31 - 1), and come back unchanged through int32, fits; NaN fails
    // the range compares. Any other block is tested element by element.
    const __m128d lo = _mm_set1_pd(std::max(r.lo, -2147483647.0));
    const __m128d hi = _mm_set1_pd(std::min(r.hi, 2147483647.0));
    constexpr std::uint64_t kBlock = 256;
    for (std::uint64_t b = 0; b < n; b += kBlock) {
        const std::uint64_t e = std::min(n, b + kBlock);
        __m128d ok = _mm_castsi128_pd(_mm_set1_epi32(-1));
        std::uint64_t i = b;
        for (; i + 2 <= e; i += 2) {
            const __m128d v = _mm_loadu_pd(x + i);
            const __m128d inside = _mm_and_pd(_mm_cmpge_pd(v, lo), _mm_cmple_pd(v, hi));
            const __m128d whole = _mm_cmpeq_pd(_mm_cvtepi32_pd(_mm_cvttpd_epi32(v)), v);
            ok = _mm_and_pd(ok, _mm_and_pd(inside, whole));
        }
        bool fast = _mm_movemask_pd(ok) == 3;
        for (; i < e; ++i) fast = fast && fitsRange(x[i], r);
        if (!fast && !std::all_of(x + b, x + e, [&](double v) { return fitsRange(v, r); })) return false;
    }
    return true;
}

bool fitsIntegerClass(const kaArray_tag* a, kaClassID cls) {
    return allFitRange(dataOf<double>(a), elementCount(a), integerRange(cls));
}

bool sameSize(const kaArray_tag* x, const kaArray_tag* y) {
    if (numDims(x) != numDims(y)) return false;
    const auto ex = extents(x);
    const auto ey = extents(y);
    return std::equal(ex.begin(), ex.end(), ey.begin(), ey.end());
}

}  // namespace bitfcns
