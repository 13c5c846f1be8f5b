// The definition of bitsetIntegerByClass<A>, instantiated once per data
// class in this folder's class files.
#pragma once

#include "bitset/byclass/dispatch.hpp"
#include "bitset/byclass/launcher.hpp"
#include "frame/array.hpp"
#include "frame/classes.hpp"

namespace bitfcns {

namespace detail {
// A bit class outside the ten position classes reads as double; a value
// class outside the ten numeric classes reads as logical. The integer path
// passes only numeric positions and numeric or logical values.
inline kaClassID positionRow(kaClassID cls) noexcept {
    return isIntegerClassId(cls) || cls == kaSINGLE_CLASS ? cls : kaDOUBLE_CLASS;
}
inline kaClassID valueColumn(kaClassID cls) noexcept {
    return isIntegerClassId(cls) || cls == kaSINGLE_CLASS || cls == kaDOUBLE_CLASS ? cls : kaLOGICAL_CLASS;
}
}  // namespace detail

template <class A>
void bitsetIntegerByClass(A* out, const A* a, const kaArray_tag* bit, const kaArray_tag* v, std::size_t strideOut,
                          std::size_t strideA, std::size_t strideBit, std::size_t strideV, std::size_t n) {
    // Stands in for absent values: one true read at stride 0, whatever
    // stride the caller passed.
    const Logical constantTrue{1};
    const kaClassID bitClass = detail::positionRow(classOf(bit));
    const kaClassID valueClass = v == nullptr ? kaLOGICAL_CLASS : detail::valueColumn(classOf(v));
    const void* values = v == nullptr ? static_cast<const void*>(&constantTrue) : v->data;
    const std::size_t valueStride = v == nullptr ? 0 : strideV;
    visitPositionClass(bitClass, [&]<class B>(TypeTag<B>) {
        visitValueClass(valueClass, [&]<class V>(TypeTag<V>) {
            bitsetVVVLauncher<A, B, V>(out, a, dataOf<B>(bit), static_cast<const V*>(values), strideOut, strideA,
                                       strideBit, valueStride, n);
        });
    });
}

}  // namespace bitfcns

// Explicit instantiation of the per-class entry for data type T.
#define BITFCNS_BITSET_BYCLASS(T) BITFCNS_BITSET_BYCLASS_INSTANCE(, T)
