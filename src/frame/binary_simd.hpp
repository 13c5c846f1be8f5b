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
// elements take which of them depends on the addresses, on count and, in a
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
// With a rule of the functor (frame/simd_runs.hpp) on a processor that
// has AVX2, the first four cases peel until out is 32-byte aligned (the other
// pointers as above 16-byte aligned) and run vectors of 32 bytes. Runs of
// 4 MiB of vectors or more, and the pieces of a parallel run whose whole
// output is 32 MiB or more, store them past the caches unless the output is
// an operand's storage (frame/simd_store.hpp).
#pragma once

#include "frame/binary_simd_run.hpp"
#include "frame/bodies.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/simd_runs.hpp"
#include "kit/sse2.hpp"

#include <cstddef>

namespace bitfcns {

namespace binary_simd_detail {

using sse2::binary_simd_run::Operand;
using sse2::binary_simd_run::Source;

// Output stride other than 1: no peel; both operands through buffers, the
// result of each vector stored lane by lane.
template <class T, Source S1, Source S2, class SSE2Ftor>
void scatteredVectors(T* out, std::size_t outStride, const Operand<kit::sse2::Lanes, T, S1> a,
                      const Operand<kit::sse2::Lanes, T, S2> b, std::size_t vectors, const SSE2Ftor f) {
    constexpr std::size_t L = 16 / sizeof(T);
    const auto rule = sse2::ruleFor<T>(f);
    for (std::size_t v = 0; v < vectors; ++v) {
        const std::size_t k = v * L;
        alignas(16) T res[L];
        kit::sse2::Lanes::storeAt<false>(res, rule(a.at(k), b.at(k)));
        for (std::size_t j = 0; j < L; ++j) out[(k + j) * outStride] = res[j];
    }
}

// The loop; largeWhole: this run is a piece of a parallel loop whose whole
// output is kStreamingWholeFrom bytes or more, and its vector stores stream.
template <class T, class SSE2Ftor, class Ftor>
void loop(T* out, const T* in1, const T* in2, std::size_t outStride, std::size_t stride1, std::size_t stride2,
          std::size_t count, SSE2Ftor sse2Ftor, Ftor ftor, bool largeWhole) {
    static_assert(isIntegerElement<T>);
    constexpr std::size_t L = 16 / sizeof(T);
    const auto scalarRange = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) out[i * outStride] = ftor(in1[i * stride1], in2[i * stride2]);
    };
    if (count < L) {
        scalarRange(0, count);
        return;
    }
    if (outStride == 1) {
        if constexpr (sse2::HasRule<SSE2Ftor, T>) {
            if (useAvx2())
                return binaryAvx2Run<T, SSE2Ftor, Ftor>()(out, in1, in2, stride1, stride2, count, sse2Ftor, ftor,
                                                           largeWhole);
        }
        sse2::binary_simd_run::outputStrideOne<kit::sse2::Lanes>(out, in1, in2, stride1, stride2, count, sse2Ftor, ftor,
                                                                 largeWhole);
        return;
    }
    const std::size_t vectors = count / L;
    const Source s1 = stride1 == 0 ? Source::Broadcast : Source::Gather;
    const Source s2 = stride2 == 0 ? Source::Broadcast : Source::Gather;
    sse2::binary_simd_run::withSource(s1, [&](auto k1) {
        sse2::binary_simd_run::withSource(s2, [&](auto k2) {
            scatteredVectors<T>(out, outStride, Operand<kit::sse2::Lanes, T, decltype(k1)::value>(in1, stride1),
                                Operand<kit::sse2::Lanes, T, decltype(k2)::value>(in2, stride2), vectors, sse2Ftor);
        });
    });
    scalarRange(vectors * L, count);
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
