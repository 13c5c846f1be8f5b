// Functor pairs for testing the SIMD loops themselves, with rules for each
// target (loop_functor_lanes.hpp, built for AVX2 in
// loop_functors_avx2.cpp):
//   Mark    the vector rule writes 1 in every lane, the scalar functor 2, so
//           that a result shows which of them computed each element;
//   AddXor  (a + b) ^ 0x5A... at the lane width, so that lanes mixed up or
//           computed in the wrong width show in the result.
#pragma once

#include "frame/classes.hpp"

#include <cstdint>
#include <type_traits>

namespace simd_test {

struct VectorMark {};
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

struct AddXorSSE2Ftor {};
template <class T>
struct AddXorFtor {
    T operator()(T a, T b) const { return addXor(a, b); }
};

}  // namespace simd_test
