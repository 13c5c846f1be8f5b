// The OR and AND functors of the mask kernels: per element and per 128-bit
// register. They hold no state; the 128-bit forms act on all 128 bits, so
// they give for every lane what the element forms give for that element.
// The 128-bit formula is the lane rule of bitset/mask_lanes.hpp on a lane kit.
#pragma once

#include "frame/classes.hpp"

#include <emmintrin.h>

namespace bitfcns {
struct Sse2Lanes;
template <class K, class T>
struct OrLanes;
template <class K, class T>
struct AndLanes;
}  // namespace bitfcns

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
    static constexpr bool hasAvx2Form = true;
    template <class K, class U>
    using Lanes = bitfcns::OrLanes<K, U>;

    __m128i operator()(bitfcns::TypeTag<T>, __m128i a, __m128i b) const noexcept {
        return Lanes<bitfcns::Sse2Lanes, T>(*this)(a, b);
    }
};

template <class T>
struct IntBitandSSE2Ftor {
    static constexpr bool hasAvx2Form = true;
    template <class K, class U>
    using Lanes = bitfcns::AndLanes<K, U>;

    __m128i operator()(bitfcns::TypeTag<T>, __m128i a, __m128i b) const noexcept {
        return Lanes<bitfcns::Sse2Lanes, T>(*this)(a, b);
    }
};

}  // namespace nk
