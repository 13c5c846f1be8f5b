// The conversion loops between double and the integer classes, built for
// AVX2. Only the lane kit and the loops are compiled for AVX2 (everything
// they include comes in first, outside the bracket); the functions that
// hand them out are not.
#include <immintrin.h>

#include "cpu.hpp"
#include "ka/elemtypes.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

KASTANDIN_AVX2_BEGIN
#include "convert_lanes.hpp"
#include "lanes_avx2.hpp"
KASTANDIN_AVX2_END

#include "convert_elements.hpp"

namespace kastandin {

template <class To>
DoubleToIntegerLoop<To> avx2DoubleToInteger() noexcept {
    return &convert_lanes::doubleToInteger<Avx2Lanes, To>;
}

template <class From>
IntegerToDoubleLoop<From> avx2IntegerToDouble() noexcept {
    return &convert_lanes::integerToDouble<Avx2Lanes, From>;
}

#define KASTANDIN_AVX2_CONVERSIONS(T)                                 \
    template DoubleToIntegerLoop<T> avx2DoubleToInteger<T>() noexcept; \
    template IntegerToDoubleLoop<T> avx2IntegerToDouble<T>() noexcept;
KASTANDIN_AVX2_CONVERSIONS(std::int8_t)
KASTANDIN_AVX2_CONVERSIONS(std::uint8_t)
KASTANDIN_AVX2_CONVERSIONS(std::int16_t)
KASTANDIN_AVX2_CONVERSIONS(std::uint16_t)
KASTANDIN_AVX2_CONVERSIONS(std::int32_t)
KASTANDIN_AVX2_CONVERSIONS(std::uint32_t)
KASTANDIN_AVX2_CONVERSIONS(std::int64_t)
KASTANDIN_AVX2_CONVERSIONS(std::uint64_t)
#undef KASTANDIN_AVX2_CONVERSIONS

}  // namespace kastandin
