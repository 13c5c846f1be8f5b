// The two-operand SIMD loop.
//
// binarySIMDLoop<T>(out, in1, in2, outStride, stride1, stride2, count, sse2Ftor, ftor)
// writes, for every i in [0, count),
//     out[i * outStride] = f(in1[i * stride1], in2[i * stride2])
// where f is the formula that both functors compute. Strides count elements;
// a stride of 0 makes every index use the operand's element 0. Work is done
// 16 bytes (L = 16 / sizeof(T) elements) at a time where the strides and the
// addresses allow, element by element elsewhere. Nothing outside the
// addressed elements is read or written: a unit-stride operand is never read
// past element count - 1, only element 0 of a stride-0 operand is read, and
// only the addressed output elements are written, each exactly once and in
// increasing index order. The output may be the storage of a unit-stride
// operand when the output stride is 1.
//
// The functor pair (both small values, taken by copy):
//
//   Ftor:     T operator()(T a, T b) const;
//             the result for one first-operand and one second-operand value.
//
//   SSE2Ftor: __m128i operator()(bitfcns::TypeTag<T>, __m128i a, __m128i b) const;
//             a holds L consecutive first-operand values (lane j = element
//             k + j), b the matching second-operand values; returns lane j =
//             the result for lane j. The tag carries the loop's element type,
//             so one functor type may serve several lane widths (a template
//             operator() over T), or a functor written for one T may take
//             TypeTag<T> of that T only.
//
// The two must agree for every pair of values the caller passes: which
// elements take which form depends on the addresses, on count and, in a
// parallel run, on the subrange boundaries.
//
// Cases, chosen by the strides once count >= L (below L every element is
// computed by the scalar functor):
//   outStride 1, stride1 1, stride2 1       in1, in2 and out read/written as aligned vectors
//   outStride 1, stride1 1, stride2 != 1    in1 and out aligned vectors, in2 through a buffer
//   outStride 1, stride1 != 1, stride2 1    in2 and out aligned vectors, in1 through a buffer
//   outStride 1, both strides != 1          out aligned vectors, both operands through buffers
//   outStride != 1                          both operands through buffers, no peel, the result
//                                           vector stored lane by lane
// In the first four cases a scalar peel runs until every pointer read or
// written as a vector is 16-byte aligned; pointers whose offsets modulo 16
// differ, or are not a multiple of sizeof(T), never align together and the
// whole run is scalar. A stride-0 operand's buffer is filled once with L
// copies of its element 0; any other buffered operand is gathered per vector.
// The remainder after the last whole vector is computed element by element.
// Runs of 4 MiB of vectors or more, and the pieces of a parallel run whose
// whole output is 32 MiB or more, store them past the caches unless the
// output is an operand's storage (frame/simd_store.hpp).
#pragma once

#include "frame/bodies.hpp"
#include "frame/classes.hpp"
#include "frame/simd_store.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace bitfcns {

namespace binary_simd_detail {

// How the vector loop obtains an operand's vectors.
enum class Source { Direct, Broadcast, Gather };

template <class T>
inline constexpr std::size_t lanes = 16 / sizeof(T);

template <class T, Source S>
struct Operand;

// Unit stride, aligned by the peel: aligned loads straight from the operand.
template <class T>
struct Operand<T, Source::Direct> {
    const T* p;
    Operand(const T* ptr, std::size_t) : p(ptr) {}
    __m128i at(std::size_t k) const { return _mm_load_si128(reinterpret_cast<const __m128i*>(p + k)); }
};

// Stride 0: L copies of element 0, filled once.
template <class T>
struct Operand<T, Source::Broadcast> {
    __m128i v;
    Operand(const T* ptr, std::size_t) {
        alignas(16) T buf[lanes<T>];
        std::fill(buf, buf + lanes<T>, ptr[0]);
        v = _mm_load_si128(reinterpret_cast<const __m128i*>(buf));
    }
    __m128i at(std::size_t) const { return v; }
};

// Any other stride (or stride 1 where the operand is not read directly):
// lane j holds element (k + j) * stride, gathered for every vector.
template <class T>
struct Operand<T, Source::Gather> {
    const T* p;
    std::size_t stride;
    Operand(const T* ptr, std::size_t s) : p(ptr), stride(s) {}
    __m128i at(std::size_t k) const {
        alignas(16) T buf[lanes<T>];
        for (std::size_t j = 0; j < lanes<T>; ++j) buf[j] = p[(k + j) * stride];
        return _mm_load_si128(reinterpret_cast<const __m128i*>(buf));
    }
};

// Vectors v = 0 .. vectors - 1 starting at element k0 + v * L, stored
// directly (Stream: past the caches) or, with Scatter, lane by lane at
// outStride. Everything arrives by value: a store through out (which may
// alias anything) would make the loop reload what it reaches by reference.
template <class T, Source S1, Source S2, bool Scatter, bool Stream, class SSE2Ftor>
void vectorLoop(T* out, std::size_t outStride, const Operand<T, S1> a, const Operand<T, S2> b, std::size_t k0,
                std::size_t vectors, const SSE2Ftor f) {
    constexpr std::size_t L = lanes<T>;
    for (std::size_t v = 0; v < vectors; ++v) {
        const std::size_t k = k0 + v * L;
        const __m128i r = f(TypeTag<T>{}, a.at(k), b.at(k));
        if constexpr (Scatter) {
            alignas(16) T res[L];
            _mm_store_si128(reinterpret_cast<__m128i*>(res), r);
            for (std::size_t j = 0; j < L; ++j) out[(k + j) * outStride] = res[j];
        } else {
            storeVector<Stream>(out + k, r);
        }
    }
}

template <class T, Source S1, Source S2, bool Scatter, class SSE2Ftor>
void vectorRun(T* out, std::size_t outStride, const T* in1, std::size_t stride1, const T* in2,
               std::size_t stride2, std::size_t k0, std::size_t vectors, const SSE2Ftor f, bool largeWhole) {
    const Operand<T, S1> a(in1, stride1);
    const Operand<T, S2> b(in2, stride2);
    const bool inPlace = out == in1 || out == in2;
    if (!Scatter && streamsStores(vectors * 16, largeWhole, inPlace)) {
        vectorLoop<T, S1, S2, Scatter, true>(out, outStride, a, b, k0, vectors, f);
        streamFence();
    } else {
        vectorLoop<T, S1, S2, Scatter, false>(out, outStride, a, b, k0, vectors, f);
    }
}

template <class F>
decltype(auto) withSource(Source s, F&& f) {
    switch (s) {
        case Source::Direct: return f(std::integral_constant<Source, Source::Direct>{});
        case Source::Broadcast: return f(std::integral_constant<Source, Source::Broadcast>{});
        default: return f(std::integral_constant<Source, Source::Gather>{});
    }
}

// Elements to compute one by one before the listed pointers are all 16-byte
// aligned; all n when they never align together.
template <class T>
std::size_t peelCount(std::size_t n, std::initializer_list<const void*> ptrs) {
    const std::uintptr_t off = reinterpret_cast<std::uintptr_t>(*ptrs.begin()) % 16;
    for (const void* p : ptrs)
        if (reinterpret_cast<std::uintptr_t>(p) % 16 != off) return n;
    if (off % sizeof(T) != 0) return n;
    return std::min(n, static_cast<std::size_t>((16 - off) % 16 / sizeof(T)));
}

// The loop; largeWhole: this run is a piece of a parallel loop whose whole
// output is kStreamingWholeFrom bytes or more, and its vector stores stream.
template <class T, class SSE2Ftor, class Ftor>
void loop(T* out, const T* in1, const T* in2, std::size_t outStride, std::size_t stride1, std::size_t stride2,
          std::size_t count, SSE2Ftor sse2Ftor, Ftor ftor, bool largeWhole) {
    static_assert(isIntegerElement<T>);
    constexpr std::size_t L = lanes<T>;
    const auto scalarRange = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) out[i * outStride] = ftor(in1[i * stride1], in2[i * stride2]);
    };
    if (count < L) {
        scalarRange(0, count);
        return;
    }
    if (outStride != 1) {
        // Scattered: no peel; buffered operands, the result stored lane by lane.
        const std::size_t vectors = count / L;
        const Source s1 = stride1 == 0 ? Source::Broadcast : Source::Gather;
        const Source s2 = stride2 == 0 ? Source::Broadcast : Source::Gather;
        withSource(s1, [&](auto k1) {
            withSource(s2, [&](auto k2) {
                vectorRun<T, decltype(k1)::value, decltype(k2)::value, true>(out, outStride, in1, stride1, in2,
                                                                             stride2, 0, vectors, sse2Ftor, false);
            });
        });
        scalarRange(vectors * L, count);
        return;
    }
    const Source s1 = stride1 == 1 ? Source::Direct : stride1 == 0 ? Source::Broadcast : Source::Gather;
    const Source s2 = stride2 == 1 ? Source::Direct : stride2 == 0 ? Source::Broadcast : Source::Gather;
    std::size_t peel;
    if (s1 == Source::Direct && s2 == Source::Direct) peel = peelCount<T>(count, {out, in1, in2});
    else if (s1 == Source::Direct) peel = peelCount<T>(count, {out, in1});
    else if (s2 == Source::Direct) peel = peelCount<T>(count, {out, in2});
    else peel = peelCount<T>(count, {out});
    scalarRange(0, peel);
    const std::size_t vectors = (count - peel) / L;
    if (vectors != 0) {
        withSource(s1, [&](auto k1) {
            withSource(s2, [&](auto k2) {
                vectorRun<T, decltype(k1)::value, decltype(k2)::value, false>(out, 1, in1, stride1, in2, stride2,
                                                                              peel, vectors, sse2Ftor,
                                                                              largeWhole);
            });
        });
    }
    scalarRange(peel + vectors * L, count);
}

}  // namespace binary_simd_detail

template <class T, class SSE2Ftor, class Ftor>
void binarySIMDLoop(T* out, const T* in1, const T* in2, std::size_t outStride, std::size_t stride1,
                    std::size_t stride2, std::size_t count, SSE2Ftor sse2Ftor, Ftor ftor) {
    binary_simd_detail::loop(out, in1, in2, outStride, stride1, stride2, count, sse2Ftor, ftor, false);
}

template <class T, class SSE2Ftor, class Ftor>
void bitfcnsBinarySIMDVectorOp<T, SSE2Ftor, Ftor>::operator()(const IndexRange& r) const {
    binary_simd_detail::loop(out + r.begin(), in1 + r.begin() * stride1, in2 + r.begin() * stride2, 1, stride1,
                             stride2, r.end() - r.begin(), sse2Ftor, ftor, n * sizeof(T) >= kStreamingWholeFrom);
}

}  // namespace bitfcns
