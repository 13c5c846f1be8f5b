// Shifting double data within an assumed integer type T.
#pragma once

#include "bitshift/shift_ops.hpp"
#include "frame/double_path_runs.hpp"
#include "ka/array.hpp"

namespace bitfcns {

// a (a whole value inside T) shifted by s (whole and finite) in T's width,
// back as a double: 0, or -1 for a negative a shifted right, once |s|
// reaches the width.
template <class T>
struct BitshiftFtor {
    double operator()(double a, double s) const {
        constexpr double w = IntTraits<T>::width;
        if (s >= w || s <= -w) return (a < 0 && s < 0) ? -1.0 : 0.0;
        const T x = static_cast<T>(a);
        const int k = static_cast<int>(s);
        const T r = k > 0 ? shiftLeftBits(x, static_cast<unsigned>(k)) : shiftRightBits(x, static_cast<unsigned>(-k));
        return static_cast<double>(r);
    }
};

// bitshift's double-data element loops built for AVX2 (bitshift/avx2.cpp) for an
// assumed integer class, for processors that have it.
const DoublePathRunTable& bitshiftDoubleAvx2Runs(std::int32_t assumedType) noexcept;

// Checks the values of A (one when A is scalar, also for an empty output)
// against T ("outOfRange"), then the shifts likewise ("inputsMustBeIntegers"),
// and writes every element of out.
template <class T>
void bitshiftDoubleByType(const kaArray_tag* A, const kaArray_tag* N, kaArray_tag* out, bool isScalarA,
                          bool isScalarN);

}  // namespace bitfcns
