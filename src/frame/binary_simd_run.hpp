// The two-operand SIMD loop's run with output stride 1, written once over a
// lane kit K: a scalar peel until out is aligned to K::bytes and every
// operand read directly is 16-byte aligned, whole registers, a scalar tail
// (frame/binary_simd.hpp states the loop's cases). Built for SSE2 in the
// loop and for AVX2 in a folder's avx2.cpp, inside the AVX2 region
// (kit/target.hpp); templates only, in the target's namespace.
#pragma once

#include "kit/target.hpp"

#include "frame/classes.hpp"
#include "frame/simd_runs.hpp"
#include "frame/simd_store.hpp"
#include "frame/target.hpp"

#include <cstddef>
#include <type_traits>

namespace bitfcns::KIT_TARGET::binary_simd_run {

// How the vector loop obtains an operand's registers.
enum class Source { Direct, Broadcast, Gather };

template <class K, class T, Source S>
struct Operand;

// Unit stride, aligned by the peel: loads straight from the operand.
template <class K, class T>
struct Operand<K, T, Source::Direct> {
    const T* p;
    Operand(const T* ptr, std::size_t) : p(ptr) {}
    typename K::I at(std::size_t k) const { return K::loadAt(p + k); }
};

// Stride 0: element 0 in every lane, once.
template <class K, class T>
struct Operand<K, T, Source::Broadcast> {
    typename K::I v;
    Operand(const T* ptr, std::size_t) : v(K::splatInt(ptr[0])) {}
    typename K::I at(std::size_t) const { return v; }
};

// Any other stride: lane j holds element (k + j) * stride, gathered for
// every register.
template <class K, class T>
struct Operand<K, T, Source::Gather> {
    static constexpr std::size_t L = K::bytes / sizeof(T);
    const T* p;
    std::size_t stride;
    Operand(const T* ptr, std::size_t s) : p(ptr), stride(s) {}
    typename K::I at(std::size_t k) const {
        alignas(32) T buf[L];
        for (std::size_t j = 0; j < L; ++j) buf[j] = p[(k + j) * stride];
        return K::loadAt(buf);
    }
};

inline Source sourceOf(std::size_t stride) noexcept {
    return stride == 1 ? Source::Direct : stride == 0 ? Source::Broadcast : Source::Gather;
}

template <class F>
decltype(auto) withSource(Source s, F&& f) {
    switch (s) {
        case Source::Direct: return f(std::integral_constant<Source, Source::Direct>{});
        case Source::Broadcast: return f(std::integral_constant<Source, Source::Broadcast>{});
        default: return f(std::integral_constant<Source, Source::Gather>{});
    }
}

// Registers v = 0 .. count - 1 starting at element k0 + v * L, out aligned
// to K::bytes there. Everything arrives by value: a store through out (which
// may alias anything) would make the loop reload what it reaches by
// reference.
template <class K, bool Stream, class T, class A, class B, class R>
void vectors(T* out, const A a, const B b, std::size_t k0, std::size_t count, const R rule) {
    constexpr std::size_t L = K::bytes / sizeof(T);
    for (std::size_t v = 0; v < count; ++v) {
        const std::size_t k = k0 + v * L;
        K::template storeAt<Stream>(out + k, rule(a.at(k), b.at(k)));
    }
}

// out[i] = f(in1[i * stride1], in2[i * stride2]) for i below count, count
// at least 16 / sizeof(T); out may be the storage of a unit-stride operand.
// largeWhole: this run is a piece of a parallel loop whose whole output is
// kStreamingWholeFrom bytes or more.
template <class K, class T, class SSE2Ftor, class Ftor>
void outputStrideOne(T* out, const T* in1, const T* in2, std::size_t stride1, std::size_t stride2, std::size_t count,
                     SSE2Ftor sse2Ftor, Ftor ftor, bool largeWhole) {
    constexpr std::size_t L = K::bytes / sizeof(T);
    const Source s1 = sourceOf(stride1);
    const Source s2 = sourceOf(stride2);
    std::size_t peel;
    if (s1 == Source::Direct && s2 == Source::Direct) peel = peelCount<K::bytes, T>(count, out, {in1, in2});
    else if (s1 == Source::Direct) peel = peelCount<K::bytes, T>(count, out, {in1});
    else if (s2 == Source::Direct) peel = peelCount<K::bytes, T>(count, out, {in2});
    else peel = peelCount<K::bytes, T>(count, out, {});
    for (std::size_t i = 0; i < peel; ++i) out[i] = ftor(in1[i * stride1], in2[i * stride2]);
    const std::size_t n = (count - peel) / L;
    if (n != 0) {
        const auto rule = ruleFor<T>(sse2Ftor);
        const bool stream = streamsStores(n * K::bytes, largeWhole, out == in1 || out == in2);
        withSource(s1, [&](auto k1) {
            withSource(s2, [&](auto k2) {
                const Operand<K, T, decltype(k1)::value> a(in1, stride1);
                const Operand<K, T, decltype(k2)::value> b(in2, stride2);
                if (stream) {
                    vectors<K, true>(out, a, b, peel, n, rule);
                    streamFence();
                } else {
                    vectors<K, false>(out, a, b, peel, n, rule);
                }
            });
        });
    }
    for (std::size_t i = peel + n * L; i < count; ++i) out[i] = ftor(in1[i * stride1], in2[i * stride2]);
}

}  // namespace bitfcns::KIT_TARGET::binary_simd_run
