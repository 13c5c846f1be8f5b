// The OR and AND functors of the mask kernels: per element and per 128-bit
// register. They hold no state; the 128-bit functors act on all 128 bits, so
// they give for every lane what the element functors give for that element.
#pragma once

#include "frame/classes.hpp"
#include "kit/sse2.hpp"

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
    __m128i operator()(bitfcns::TypeTag<T>, __m128i a, __m128i b) const noexcept {
        return kit::sse2::Lanes::bitOr(a, b);
    }
};

template <class T>
struct IntBitandSSE2Ftor {
    __m128i operator()(bitfcns::TypeTag<T>, __m128i a, __m128i b) const noexcept {
        return kit::sse2::Lanes::bitAnd(a, b);
    }
};

}  // namespace nk
