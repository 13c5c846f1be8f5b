// The one-operand SIMD loop's run over unit strides, written once over a
// lane kit K: a scalar peel until out is aligned to K::bytes, whole
// registers, a scalar tail (frame/unary_simd.hpp states the loop's cases).
// Built for SSE2 in the loop and for AVX2 in a folder's avx2.cpp, inside the
// AVX2 region (kit/target.hpp); templates only, in the target's namespace.
#pragma once

#include "kit/target.hpp"

#include "frame/classes.hpp"
#include "frame/simd_runs.hpp"
#include "frame/simd_store.hpp"
#include "frame/target.hpp"

#include <cstddef>

namespace bitfcns::KIT_TARGET::unary_simd_run {

// out[v * L, (v + 1) * L) = f(in[v * L, (v + 1) * L)) for v below vectors,
// L = K::bytes / sizeof(T); in 16-byte aligned, out aligned to K::bytes.
// Everything arrives by value, so that no store through out (which may
// alias anything) makes the loop reload it.
template <class K, bool Stream, class T, class R>
void vectors(T* out, const T* in, std::size_t count, const R rule) {
    constexpr std::size_t L = K::bytes / sizeof(T);
    for (std::size_t v = 0; v != count; ++v) K::template storeAt<Stream>(out + v * L, rule(K::loadAt(in + v * L)));
}

// out[i] = f(in[i]) for i below count (count >= 16 / sizeof(T)); in and out
// may be the same storage. largeWhole: this run is a piece of a parallel
// loop whose whole output is kStreamingWholeFrom bytes or more.
template <class K, class T, class SSE2Ftor, class Ftor>
void contiguous(T* out, const T* in, std::size_t count, SSE2Ftor sse2Ftor, Ftor ftor, bool largeWhole) {
    constexpr std::size_t L = K::bytes / sizeof(T);
    const std::size_t peel = peelCount<K::bytes, T>(count, out, {in});
    std::size_t k = 0;
    for (; k < peel; ++k) out[k] = ftor(in[k]);
    const std::size_t n = (count - peel) / L;
    const auto rule = ruleFor<T>(sse2Ftor);
    if (streamsStores(n * K::bytes, largeWhole, in == out)) {
        vectors<K, true>(out + k, in + k, n, rule);
        streamFence();
    } else {
        vectors<K, false>(out + k, in + k, n, rule);
    }
    k += n * L;
    for (; k < count; ++k) out[k] = ftor(in[k]);
}

}  // namespace bitfcns::KIT_TARGET::unary_simd_run
