// bitget's element rule on double data: the bit at a position of a double
// read as a value of the assumed type T, per element and on two lanes.
#pragma once

#include "bitget/kernels.hpp"
#include "frame/double_path_runs.hpp"
#include "frame/whole.hpp"

#include <cstdint>

namespace bitfcns {

// The bit at position b of the double a read as a value of T; both have
// passed their checks.
template <class T>
struct BitgetFtor {
    double operator()(double a, double b) const noexcept {
        const T v = wholeToInteger<T>(a);
        const auto k = static_cast<std::int32_t>(wholeToInteger<T>(b - 1.0));
        return static_cast<double>(bitOf(v, k));
    }
};

// bitget's double-data element loops built for AVX2 (bitget/avx2.cpp) for an
// assumed integer class, for processors that have it.
const DoublePathRunTable& bitgetDoubleAvx2Runs(std::int32_t assumedType) noexcept;

}  // namespace bitfcns
