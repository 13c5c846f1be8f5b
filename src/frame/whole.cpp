#include "frame/whole.hpp"

#include "frame/array.hpp"
#include "frame/parallel_all.hpp"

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

namespace {

// Counts from which a range check runs over TBB's worker threads, and the
// chunk each thread takes at a time.
constexpr std::uint64_t kParallelCheckFrom = std::uint64_t{1} << 17;
constexpr std::size_t kCheckChunk = std::size_t{1} << 15;

// All-ones in each lane whose value is whole and inside [lo, hi] (hi
// excluded when Exclusive); NaN fails the range compares, and the bounds
// are finite, so a lane inside them is finite. A value of magnitude below
// 2^52 is whole when adding and removing 2^52 (which rounds it to an
// integer) leaves it unchanged; larger ones are clamped to 2^52, which
// passes, as every double from 2^52 up is whole.
template <bool Exclusive>
inline __m128d fitLanes(__m128d v, __m128d lo, __m128d hi) noexcept {
    const __m128d two52 = _mm_set1_pd(4503599627370496.0);
    const __m128d inside = _mm_and_pd(_mm_cmpge_pd(v, lo), Exclusive ? _mm_cmplt_pd(v, hi) : _mm_cmple_pd(v, hi));
    const __m128d t = _mm_min_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), v), two52);
    const __m128d whole = _mm_cmpeq_pd(_mm_sub_pd(_mm_add_pd(t, two52), two52), t);
    return _mm_and_pd(inside, whole);
}

// The serial check, in blocks without branches inside a block.
template <bool Exclusive>
bool allFitSerial(const double* x, std::size_t n, const IntegerRange& r) noexcept {
    const __m128d lo = _mm_set1_pd(r.lo);
    const __m128d hi = _mm_set1_pd(r.hi);
    constexpr std::size_t kBlock = 256;
    for (std::size_t b = 0; b < n; b += kBlock) {
        const std::size_t e = std::min(n, b + kBlock);
        __m128d ok0 = _mm_castsi128_pd(_mm_set1_epi32(-1));
        __m128d ok1 = ok0;
        std::size_t i = b;
        for (; i + 4 <= e; i += 4) {
            ok0 = _mm_and_pd(ok0, fitLanes<Exclusive>(_mm_loadu_pd(x + i), lo, hi));
            ok1 = _mm_and_pd(ok1, fitLanes<Exclusive>(_mm_loadu_pd(x + i + 2), lo, hi));
        }
        if (i + 2 <= e) {
            ok0 = _mm_and_pd(ok0, fitLanes<Exclusive>(_mm_loadu_pd(x + i), lo, hi));
            i += 2;
        }
        if (_mm_movemask_pd(_mm_and_pd(ok0, ok1)) != 3) return false;
        if (i < e && !fitsRange(x[i], r)) return false;
    }
    return true;
}

template <bool Exclusive>
bool allFit(const double* x, std::uint64_t n, const IntegerRange& r) {
    if (n < kParallelCheckFrom) return allFitSerial<Exclusive>(x, n, r);
    return allChunksInParallel(n, kCheckChunk, [&](std::size_t b, std::size_t e) {
        return allFitSerial<Exclusive>(x + b, e - b, r);
    });
}

}  // namespace

bool allFitRange(const double* x, std::uint64_t n, const IntegerRange& r) {
    return r.hiExclusive ? allFit<true>(x, n, r) : allFit<false>(x, n, r);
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
