// The AVX2 runs of the SIMD loops: how the loops reach them, and the peel
// that both targets share.
//
// A 128-bit functor has a rule when a ruleOf(functor, TypeTag<T>{},
// Target{}) is declared for it in each target's namespace (frame/target.hpp):
// its formula written once over the target's kit. The loops then run whole
// registers of 32 bytes where the AVX2 target is taken, through runs built
// in the folder's avx2.cpp (see frame/simd_avx2_runs.hpp), and 16-byte ones
// elsewhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace bitfcns {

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
