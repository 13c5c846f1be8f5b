#include "frame/whole.hpp"

#include "frame/array.hpp"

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

bool fitsIntegerClass(const kaArray_tag* a, kaClassID cls) {
    const std::uint64_t n = elementCount(a);
    const IntegerRange r = integerRange(cls);
    const double* x = dataOf<double>(a);
    return std::all_of(x, x + n, [&](double v) { return fitsRange(v, r); });
}

bool sameSize(const kaArray_tag* x, const kaArray_tag* y) {
    if (numDims(x) != numDims(y)) return false;
    const auto ex = extents(x);
    const auto ey = extents(y);
    return std::equal(ex.begin(), ex.end(), ey.begin(), ey.end());
}

}  // namespace bitfcns
