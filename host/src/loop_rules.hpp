// The rules of the elementwise loops and of the integer complement, and the
// table of a target's loops, in kastandin::KIT_TARGET (kit/target.hpp), like
// convert_rules.hpp. Include the target's kit first.
#pragma once

#include "convert_rules.hpp"
#include "kit/target.hpp"
#include "targets.hpp"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kastandin::KIT_TARGET {

// out[0, n) = f(a[i or 0], b[i or 0]): an operand that does not step (S) is
// one value read for every element.
template <Steps S, class In, class Out, class F>
[[gnu::always_inline]] inline void zipLoop(const In* __restrict a, const In* __restrict b, Out* __restrict out,
                                           std::size_t n, F f) noexcept {
    constexpr bool stepA = S != Steps::kFirstFixed;
    constexpr bool stepB = S != Steps::kSecondFixed;
    for (std::size_t i = 0; i < n; ++i) out[i] = f(a[stepA ? i : 0], b[stepB ? i : 0]);
}

// out[0, n) = Bits<Op>(a[i or 0], b[i or 0]).
template <BitOp Op, Steps S, class T>
void zipBits(const T* __restrict a, const T* __restrict b, T* __restrict out, std::size_t n) noexcept {
    zipLoop<S>(a, b, out, n, Bits<Op>{});
}

// out[i * outStride] = ~in[i * inStride] for i in [0, n). The pointers are
// parameters, so that the stores cannot be taken to change them.
template <class T>
void complementLoop(T* out, const T* in, std::size_t outStride, std::size_t inStride, std::size_t n) noexcept {
    using U = std::make_unsigned_t<T>;
    const auto complement = [](T v) { return static_cast<T>(static_cast<U>(~static_cast<U>(v))); };
    if (outStride == 1 && inStride == 1) {
        // out == in (in place) or the two do not overlap.
        for (std::size_t i = 0; i < n; ++i) out[i] = complement(in[i]);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i * outStride] = complement(in[i * inStride]);
    }
}

template <class T>
consteval IntegerLoops<T> integerLoops() {
    return {&doubleToInteger<T>, &integerToDouble<T>, &complementLoop<T>};
}

template <BitOp Op, class T>
consteval void setZipBits(BitsLoops<T>& t) {
    auto& row = t.zip[static_cast<int>(Op)];
    row[static_cast<int>(Steps::kBoth)] = &zipBits<Op, Steps::kBoth, T>;
    row[static_cast<int>(Steps::kFirstFixed)] = &zipBits<Op, Steps::kFirstFixed, T>;
    row[static_cast<int>(Steps::kSecondFixed)] = &zipBits<Op, Steps::kSecondFixed, T>;
}

template <class T>
consteval BitsLoops<T> bitsLoops() {
    BitsLoops<T> t{};
    setZipBits<BitOp::kAnd>(t);
    setZipBits<BitOp::kOr>(t);
    setZipBits<BitOp::kXor>(t);
    return t;
}

// This target's table.
consteval Loops loopTable() {
    return {{integerLoops<std::int8_t>(), integerLoops<std::uint8_t>(), integerLoops<std::int16_t>(),
             integerLoops<std::uint16_t>(), integerLoops<std::int32_t>(), integerLoops<std::uint32_t>(),
             integerLoops<std::int64_t>(), integerLoops<std::uint64_t>()},
            {bitsLoops<std::int64_t>(), bitsLoops<std::uint64_t>()}};
}

}  // namespace kastandin::KIT_TARGET
