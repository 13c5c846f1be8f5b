#include "frame/whole.hpp"

#include "frame/array.hpp"
#include "frame/cpu.hpp"
#include "frame/parallel_all.hpp"
#include "frame/range_lanes.hpp"
#include "frame/thresholds.hpp"
#include "kit/sse2.hpp"

#include <algorithm>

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

RangeCheck sse2RangeCheck(bool hiExclusive) noexcept {
    return hiExclusive ? &sse2::allFitLanes<kit::sse2::Lanes, true> : &sse2::allFitLanes<kit::sse2::Lanes, false>;
}

bool allFitRange(const double* x, std::uint64_t n, const IntegerRange& r) {
    if (n < 4) return std::all_of(x, x + n, [&](double v) { return fitsRange(v, r); });
    const RangeCheck check = useAvx2() ? avx2RangeCheck(r.hiExclusive) : sse2RangeCheck(r.hiExclusive);
    if (n < kRangeCheckParallelFrom) return check(x, n, r);
    return allChunksInParallel(n, kRangeCheckChunk,
                               [&](std::size_t b, std::size_t e) { return check(x + b, e - b, r); });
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
