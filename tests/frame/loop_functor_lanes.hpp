// The lane rules of the loop-testing functors (loop_functors.hpp) over
// a kit K; built for the baseline where the tests include it and for AVX2
// in loop_functors_avx2.cpp.
#pragma once

#include "frame/target.hpp"
#include "kit/target.hpp"
#include "loop_functors.hpp"

namespace bitfcns::KIT_TARGET {

template <class K, class T>
struct MarkLanes {
    explicit MarkLanes(const simd_test::VectorMark&) {}
    template <class... V>
    typename K::I operator()(V...) const {
        return K::splatInt(T{1});
    }
};

template <class K, class T>
struct AddXorLanes {
    explicit AddXorLanes(const simd_test::AddXorSSE2Ftor&) {}
    typename K::I operator()(typename K::I a, typename K::I b) const {
        return K::bitXor(K::template add<sizeof(T) * 8>(a, b), K::splatInt(simd_test::kPattern));
    }
};

template <class T>
MarkLanes<Kit, T> ruleOf(const simd_test::VectorMark& f, TypeTag<T>, Target) noexcept {
    return MarkLanes<Kit, T>(f);
}
template <class T>
AddXorLanes<Kit, T> ruleOf(const simd_test::AddXorSSE2Ftor& f, TypeTag<T>, Target) noexcept {
    return AddXorLanes<Kit, T>(f);
}

}  // namespace bitfcns::KIT_TARGET
