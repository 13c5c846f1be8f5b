// Complement of double values read as whole numbers of an integer type.
#pragma once

#include "frame/classes.hpp"
#include "frame/double_lanes.hpp"
#include "frame/whole.hpp"
#include "ka/array.hpp"

#include <cstddef>

namespace bitfcns {

// First count of double values complemented in parallel.
inline constexpr std::size_t kBitcmpDoubleThreshold = 12000;

// The complement within T of a double holding a whole value of T, as the
// nearest double.
template <class T>
struct BitcmpFtor {
    double operator()(double x) const noexcept {
        const auto bits = toBits(wholeToInteger<T>(x));
        return static_cast<double>(fromBits<T>(static_cast<decltype(bits)>(~bits)));
    }
};

// The same on two lanes. Below 64 bits, and for int64, the complement is
// c - x with c = -1 (signed) or 2^w - 1 (unsigned): exact, or for int64
// rounded once, as the conversion of ~x rounds. uint64 goes through its bit
// pattern.
template <class T>
struct BitcmpSSE2Ftor {
    __m128d operator()(__m128d x, __m128d, __m128i) const noexcept {
        if constexpr (sizeof(T) < 8 || IntTraits<T>::isSigned) {
            constexpr double c = IntTraits<T>::isSigned ? -1.0 : static_cast<double>((1ull << IntTraits<T>::width) - 1);
            return _mm_sub_pd(_mm_set1_pd(c), x);
        } else {
            return lanes::uint64ToDouble(_mm_xor_si128(lanes::wholeToBits64(x), lanes::allOnes()));
        }
    }
};

// Checks every element of the double array A against T's range (raising
// "ORVANE:bitcmp:outOfRange" before anything is written) and writes the
// complements to out, which has A's size.
template <class T>
void bitcmpDoubleByType(const kaArray_tag* a, kaArray_tag* out);

}  // namespace bitfcns
