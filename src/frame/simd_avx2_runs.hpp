// The getters of the SIMD loops' AVX2 runs (frame/simd_runs.hpp), and the
// macros that build them for a functor pair. Include it in a folder's
// avx2.cpp after KIT_AVX2_END, with kit/avx2.hpp, both runs
// (frame/unary_simd_run.hpp, frame/binary_simd_run.hpp) and the functors'
// rules included inside the region; expand the macros there, in namespace
// bitfcns. The getters themselves are built for the baseline.
#pragma once

#include "frame/simd_runs.hpp"

namespace bitfcns {

template <class T, class SSE2Ftor, class Ftor>
UnaryRun<T, SSE2Ftor, Ftor> unaryAvx2Run() noexcept {
    return &avx2::unary_simd_run::contiguous<kit::avx2::Lanes, T, SSE2Ftor, Ftor>;
}

template <class T, class SSE2Ftor, class Ftor>
BinaryRun<T, SSE2Ftor, Ftor> binaryAvx2Run() noexcept {
    return &avx2::binary_simd_run::outputStrideOne<kit::avx2::Lanes, T, SSE2Ftor, Ftor>;
}

}  // namespace bitfcns

// The AVX2 run of the one- or two-operand loop for T with this functor pair.
#define BITFCNS_UNARY_AVX2_RUN(T, SSE2Ftor, Ftor) \
    template UnaryRun<T, SSE2Ftor, Ftor> unaryAvx2Run<T, SSE2Ftor, Ftor>() noexcept;
#define BITFCNS_BINARY_AVX2_RUN(T, SSE2Ftor, Ftor) \
    template BinaryRun<T, SSE2Ftor, Ftor> binaryAvx2Run<T, SSE2Ftor, Ftor>() noexcept;
