// Functor pairs for testing the SIMD loops themselves, with AVX2 forms
// (their lane rules in simd_test_lanes.hpp, built for AVX2 in
// simd_test_functors_avx2.cpp):
//   Mark    the vector form writes 1 in every lane, the scalar form 2, so
//           that a result shows which form computed each element;
//   AddXor  (a + b) ^ 0x5A... at the lane width, so that lanes mixed up or
//           computed in the wrong width show in the result.
#pragma once

#include "frame/classes.hpp"

#include "kit/sse2.hpp"

#include <emmintrin.h>

#include <cstdint>
#include <type_traits>

namespace bitfcns {
}

namespace simd_test {

template <class K, class T>
struct MarkLanes;
template <class K, class T>
struct AddXorLanes;

struct VectorMark {
    static constexpr bool hasAvx2Form = true;
    template <class K, class T>
    using Lanes = MarkLanes<K, T>;

    template <class T, class... V>
    __m128i operator()(bitfcns::TypeTag<T>, V... v) const {
        return Lanes<kit::sse2::Lanes, T>(*this)(v...);
    }
};
template <class T>
struct ScalarMark {
    template <class... V>
    T operator()(V...) const {
        return T{2};
    }
};

inline constexpr std::uint64_t kPattern = 0x5A5A5A5A5A5A5A5Aull;

template <class T>
T addXor(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)) ^ static_cast<U>(kPattern));
}

struct AddXorSSE2Ftor {
    static constexpr bool hasAvx2Form = true;
    template <class K, class T>
    using Lanes = AddXorLanes<K, T>;

    template <class T>
    __m128i operator()(bitfcns::TypeTag<T>, __m128i a, __m128i b) const {
        return Lanes<kit::sse2::Lanes, T>(*this)(a, b);
    }
};
template <class T>
struct AddXorFtor {
    T operator()(T a, T b) const { return addXor(a, b); }
};

}  // namespace simd_test
