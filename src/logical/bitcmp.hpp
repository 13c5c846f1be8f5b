// Complement of double values read as whole numbers of an integer type.
#pragma once

#include "frame/classes.hpp"
#include "frame/double_path_runs.hpp"
#include "frame/whole.hpp"
#include "ka/array.hpp"
#include "logical/thresholds.hpp"

#include <cstddef>

namespace bitfcns {

// The complement within T of a double holding a whole value of T, as the
// nearest double.
template <class T>
struct BitcmpFtor {
    double operator()(double x) const noexcept {
        const auto bits = toBits(wholeToInteger<T>(x));
        return static_cast<double>(fromBits<T>(static_cast<decltype(bits)>(~bits)));
    }
};

// bitcmp's double-data element loops built for AVX2 (logical/avx2.cpp) for an
// assumed integer class, for processors that have it.
const DoublePathRunTable& bitcmpDoubleAvx2Runs(std::int32_t assumedType) noexcept;

// Checks every element of the double array A against T's range (raising
// "ORVANE:bitcmp:outOfRange" before anything is written) and writes the
// complements to out, which has A's size.
template <class T>
void bitcmpDoubleByType(const kaArray_tag* a, kaArray_tag* out);

}  // namespace bitfcns
