// The OR and AND functors of the mask kernels: per element and per 128-bit
// register. They hold no state; the 128-bit forms act on all 128 bits, so
// they give for every lane what the element forms give for that element.
#pragma once

#include "frame/classes.hpp"

#include <emmintrin.h>

namespace nk {

template <class T>
struct IntBitorFtor {
    T operator()(T a, T b) const noexcept {
        return bitfcns::fromBits<T>(static_cast<std::make_unsigned_t<T>>(bitfcns::toBits(a) | bitfcns::toBits(b)));
    }
};

template <class T>
struct IntBitandFtor {
    T operator()(T a, T b) const noexcept {
        return bitfcns::fromBits<T>(static_cast<std::make_unsigned_t<T>>(bitfcns::toBits(a) & bitfcns::toBits(b)));
    }
};

template <class T>
struct IntBitorSSE2Ftor {
    __m128i operator()(bitfcns::TypeTag<T>, __m128i a, __m128i b) const noexcept { return _mm_or_si128(a, b); }
};

template <class T>
struct IntBitandSSE2Ftor {
    __m128i operator()(bitfcns::TypeTag<T>, __m128i a, __m128i b) const noexcept { return _mm_and_si128(a, b); }
};

}  // namespace nk
