// The lane rules of the loop-testing functors (loop_functors.hpp) over
// a lane kit K; templates only, built for AVX2 in loop_functors_avx2.cpp.
#pragma once

#include "loop_functors.hpp"

namespace simd_test {

template <class K, class T>
struct MarkLanes {
    explicit MarkLanes(const VectorMark&) {}
    template <class... V>
    typename K::I operator()(V...) const {
        return K::splatInt(T{1});
    }
};

template <class K, class T>
struct AddXorLanes {
    explicit AddXorLanes(const AddXorSSE2Ftor&) {}
    typename K::I operator()(typename K::I a, typename K::I b) const {
        return K::bitXor(K::template add<sizeof(T) * 8>(a, b), K::splatInt(kPattern));
    }
};

}  // namespace simd_test
