// Converting runs of elements between classes: the loops behind
// convert_if_needed and the elementwise routines' mixed operands. Each
// writes out[0, n) = convertValue(in[0, n)), element for element, so the
// result is that of the scalar rule; the pairs the library converts (double
// and integers both ways, anything to and from logical) run as SIMD code,
// double and integers in their AVX2 forms where avx2Loops() holds.
#pragma once

#include "convert_lanes.hpp"
#include "cpu.hpp"
#include "ka/elemtypes.hpp"
#include "lanes_sse2.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kastandin {

template <class To>
using DoubleToIntegerLoop = void (*)(const double*, To*, std::size_t) noexcept;
template <class From>
using IntegerToDoubleLoop = void (*)(const From*, double*, std::size_t) noexcept;

// The AVX2 forms of convert_lanes::doubleToInteger and integerToDouble
// (convert_avx2.cpp), for the eight integer types; call them only when
// avx2Loops() holds.
template <class To>
DoubleToIntegerLoop<To> avx2DoubleToInteger() noexcept;
template <class From>
IntegerToDoubleLoop<From> avx2IntegerToDouble() noexcept;

// out[0, n) = convertValue<ToElem, FromElem>(in[0, n)).
template <class ToElem, class FromElem>
void convertElements(const typename FromElem::type* __restrict in, typename ToElem::type* __restrict out,
                     std::size_t n) noexcept {
    using T = typename ToElem::type;
    using F = typename FromElem::type;
    if constexpr (std::is_same_v<T, F> && ToElem::logical == FromElem::logical) {
        if (n != 0) std::memcpy(out, in, n * sizeof(T));
    } else if constexpr (ToElem::logical || FromElem::logical) {
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<T>(in[i] != 0 ? 1 : 0);
    } else if constexpr (std::is_same_v<T, double> && std::is_integral_v<F> && !std::is_same_v<F, char16_t>) {
        if (avx2Loops()) avx2IntegerToDouble<F>()(in, out, n);
        else convert_lanes::integerToDouble<Sse2Lanes>(in, out, n);
    } else if constexpr (std::is_same_v<F, double> && std::is_integral_v<T> && !std::is_same_v<T, char16_t>) {
        if (avx2Loops()) avx2DoubleToInteger<T>()(in, out, n);
        else convert_lanes::doubleToInteger<Sse2Lanes>(in, out, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = convertValue<ToElem, FromElem>(in[i]);
    }
}

}  // namespace kastandin
