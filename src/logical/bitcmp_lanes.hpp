// bitcmp's element rule on double data, on the lanes of a lane kit L.
#pragma once

#include "kit/target.hpp"

#include "frame/classes.hpp"

namespace bitfcns::KIT_TARGET {

// The complement within T of checked double values, as BitcmpFtor gives it.
// Below 64 bits, and for int64, it is c - x with c = -1 (signed) or
// 2^w - 1 (unsigned): exact, or for int64 rounded once, as the conversion of
// ~x rounds. uint64 goes through its bit pattern.
template <class L, class T>
struct BitcmpLanes {
    typename L::D operator()(typename L::D x, typename L::D, typename L::I) const noexcept {
        if constexpr (sizeof(T) < 8 || IntTraits<T>::isSigned) {
            constexpr double c = IntTraits<T>::isSigned ? -1.0 : static_cast<double>((1ull << IntTraits<T>::width) - 1);
            return L::sub(L::splat(c), x);
        } else {
            return L::uint64ToDouble(L::bitXor(L::wholeToBits64(x), L::splat64(-1)));
        }
    }
};

}  // namespace bitfcns::KIT_TARGET
