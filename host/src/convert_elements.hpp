// Converting runs of elements between classes: the loops behind
// convert_if_needed and the elementwise routines' mixed operands. Each
// writes out[0, n) = convertValue(in[0, n)), element for element, so the
// result is that of the scalar rule; the pairs the library converts (double
// and integers both ways, anything to and from logical) run as SIMD code,
// double and integers in the target of loops().
#pragma once

#include "ka/elemtypes.hpp"
#include "targets.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kastandin {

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
        loops().of<F>().integerToDouble(in, out, n);
    } else if constexpr (std::is_same_v<F, double> && std::is_integral_v<T> && !std::is_same_v<T, char16_t>) {
        loops().of<T>().doubleToInteger(in, out, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = convertValue<ToElem, FromElem>(in[i]);
    }
}

}  // namespace kastandin
