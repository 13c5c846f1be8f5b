// The AVX2 forms of the SIMD loops: how a 128-bit functor offers one, how
// the loops reach it, and the peel that both forms share.
//
// A 128-bit functor has an AVX2 form when it declares
//     static constexpr bool hasAvx2Form = true;
//     template <class K, class T> using Lanes = ...;
// Lanes<K, T> is its formula written once over a lane kit K (kit::sse2::Lanes,
// kit::avx2::Lanes): a rule constructed from the functor, whose call maps one
// register of K (or two, for the two-operand loop) to one, lane j of T's
// width being the result for lane j. The functor's 128-bit call is that rule
// on kit::sse2::Lanes. The loops then run whole registers of 32 bytes where the
// processor has AVX2, through runs built in a *_avx2.cpp file (see
// frame/simd_avx2_runs.hpp), and 16-byte ones elsewhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace bitfcns {

template <class F>
concept HasAvx2Form = F::hasAvx2Form;

// The AVX2 run of the one-operand loop with both strides 1: out[i] = f(in[i])
// for i below count, count at least 16 / sizeof(T).
template <class T, class SSE2Ftor, class Ftor>
using UnaryRun = void (*)(T* out, const T* in, std::size_t count, SSE2Ftor sse2Ftor, Ftor ftor, bool largeWhole);
template <class T, class SSE2Ftor, class Ftor>
UnaryRun<T, SSE2Ftor, Ftor> unaryAvx2Run() noexcept;

// The AVX2 run of the two-operand loop with output stride 1: out[i] =
// f(in1[i * stride1], in2[i * stride2]) for i below count, count at least
// 16 / sizeof(T).
template <class T, class SSE2Ftor, class Ftor>
using BinaryRun = void (*)(T* out, const T* in1, const T* in2, std::size_t stride1, std::size_t stride2,
                           std::size_t count, SSE2Ftor sse2Ftor, Ftor ftor, bool largeWhole);
template <class T, class SSE2Ftor, class Ftor>
BinaryRun<T, SSE2Ftor, Ftor> binaryAvx2Run() noexcept;

// Elements to compute one by one before out is aligned to Bytes (16 or 32)
// with every operand read as whole registers (ptrs) 16-byte aligned; all n
// when out and those operands differ modulo 16, or sit off the element
// boundaries, so that they never align together.
template <std::size_t Bytes, class T>
std::size_t peelCount(std::size_t n, const void* out, std::initializer_list<const void*> ptrs) noexcept {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(out);
    for (const void* p : ptrs)
        if ((reinterpret_cast<std::uintptr_t>(p) - at) % 16 != 0) return n;
    if (at % sizeof(T) != 0) return n;
    return std::min(n, static_cast<std::size_t>((Bytes - at % Bytes) % Bytes / sizeof(T)));
}

}  // namespace bitfcns
