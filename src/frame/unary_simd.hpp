// The one-operand SIMD loop: out[i * outStride] = f(in[i * inStride]) for i
// in [0, count), 16 bytes at a time where strides and alignment allow.
//
// Functor interface. A loop over elements of type T takes two functors that
// compute the same formula:
//   - the 128-bit functor: `__m128i operator()(TypeTag<T>, __m128i v) const`
//     maps one vector of 16 / sizeof(T) lanes of T to a vector of the same
//     shape; the tag carries the loop's element type, so one functor (a
//     template operator() over T) may serve every lane width, as in the
//     two-operand loop;
//   - the scalar functor: `T operator()(T x) const`, the same formula on one
//     element.
// They must agree lane by lane for every value the caller passes.
//
// Cases, once count >= L = 16 / sizeof(T) (below L every element is scalar):
//   both strides 1   a scalar peel until in and out are aligned, aligned
//                    vectors, a scalar tail; pointers whose addresses differ
//                    modulo 16 never align together and the whole run is
//                    scalar. With a rule of the functor
//                    (frame/simd_runs.hpp) on a processor that has AVX2,
//                    the peel runs until out is 32-byte aligned and the
//                    vectors are of 32 bytes; else of 16. Runs of 4 MiB of
//                    vectors or more, and the pieces of a parallel run whose
//                    whole output is 32 MiB or more, store them past the
//                    caches unless in place (frame/simd_store.hpp);
//   any other pair   the input gathered (stride 0: broadcast once) into an
//                    aligned buffer, the result lanes stored one by one, no
//                    peel, a scalar tail.
// Only the addressed elements out[i * outStride] are written and only the
// addressed input elements are read. Each input element is read before the
// output element of the same index is written, so with both strides 1 the
// output may be the input's own storage.
#pragma once

#include "frame/bodies.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/simd_runs.hpp"
#include "frame/simd_store.hpp"
#include "frame/unary_simd_run.hpp"
#include "kit/sse2.hpp"

#include <cstddef>
#include <cstdint>

namespace bitfcns {

namespace unary_simd_detail {

// The loop; largeWhole: this run is a piece of a parallel loop whose whole
// output is kStreamingWholeFrom bytes or more, and its vector stores stream.
template <class T, class SSE2Ftor, class Ftor>
void loop(T* out, const T* in, std::size_t outStride, std::size_t inStride, std::size_t count, SSE2Ftor sse2Ftor,
          Ftor ftor, bool largeWhole) {
    constexpr std::size_t L = 16 / sizeof(T);
    if (count == 0) return;
    if (count < L) {
        for (std::size_t i = 0; i < count; ++i) out[i * outStride] = ftor(in[i * inStride]);
        return;
    }
    if (inStride == 1 && outStride == 1) {
        if constexpr (sse2::HasRule<SSE2Ftor, T>) {
            if (useAvx2()) return unaryAvx2Run<T, SSE2Ftor, Ftor>()(out, in, count, sse2Ftor, ftor, largeWhole);
        }
        sse2::unary_simd_run::contiguous<kit::sse2::Lanes>(out, in, count, sse2Ftor, ftor, largeWhole);
        return;
    }
    // Strided or repeated input: lanes go through an aligned buffer, and the
    // result lanes are written one by one.
    alignas(16) T lanes[L];
    alignas(16) T result[L];
    if (inStride == 0)
        for (std::size_t j = 0; j < L; ++j) lanes[j] = in[0];
    const std::size_t vectors = count / L;
    const auto rule = sse2::ruleFor<T>(sse2Ftor);
    for (std::size_t v = 0; v < vectors; ++v) {
        const std::size_t base = v * L;
        if (inStride != 0)
            for (std::size_t j = 0; j < L; ++j) lanes[j] = in[(base + j) * inStride];
        kit::sse2::Lanes::storeAt<false>(result, rule(kit::sse2::Lanes::loadAt(lanes)));
        for (std::size_t j = 0; j < L; ++j) out[(base + j) * outStride] = result[j];
    }
    for (std::size_t i = vectors * L; i < count; ++i) out[i * outStride] = ftor(in[i * inStride]);
}

}  // namespace unary_simd_detail

template <class T, class SSE2Ftor, class Ftor>
void unarySIMDLoop(T* out, const T* in, std::size_t outStride, std::size_t inStride, std::size_t count,
                   SSE2Ftor sse2Ftor, Ftor ftor) {
    unary_simd_detail::loop(out, in, outStride, inStride, count, sse2Ftor, ftor, false);
}

template <class T, class SSE2Ftor, class Ftor>
void bitfcnsUnarySIMDVectorOp<T, SSE2Ftor, Ftor>::operator()(const IndexRange& r) const {
    unary_simd_detail::loop(out + r.begin(), in + r.begin() * strideIn, 1, strideIn, r.end() - r.begin(), sse2Ftor,
                            ftor, n * sizeof(T) >= kStreamingWholeFrom);
}

}  // namespace bitfcns
