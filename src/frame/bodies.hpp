// The element bodies: a functor bound to the operands, strides and count of
// one call. Calling a body with a range [b, e) writes out[b, e); a stride is
// 0 for a scalar operand and 1 otherwise, and the output has stride 1.
#pragma once

#include "frame/cpu.hpp"

#include <tbb/blocked_range.h>

#include <concepts>
#include <cstddef>
#include <utility>

namespace bitfcns {

using IndexRange = tbb::blocked_range<std::size_t>;

// out[i] = ftor(in[i * inStride])
template <class In, class Ftor>
struct bitfcnsOneInputVectorOp {
    const In* in;
    In* out;
    std::size_t inStride;
    std::size_t n;
    Ftor ftor;

    void operator()(const IndexRange& r) const {
        // Fields in locals: a store through a byte-sized out may alias them.
        const In* const src = in;
        In* const dst = out;
        const std::size_t s = inStride;
        const Ftor f = ftor;
        for (std::size_t i = r.begin(); i != r.end(); ++i) dst[i] = f(src[i * s]);
    }
};

// The element loop of the two- and three-operand bodies: out[i] = f(the
// operands' elements i * stride) for i in [b, e), every input element read
// before output element i is written. With unit strides the loop has no
// stride arithmetic, so that the vectoriser can take it whole.
namespace body_detail {

template <class Out, class F, class... In>
[[gnu::always_inline]] inline void elementLoop(Out* out, std::size_t b, std::size_t e, F f,
                                               const std::pair<const In*, std::size_t>... in) {
    if (((in.second == 1) && ...)) {
        for (std::size_t i = b; i != e; ++i) out[i] = f(in.first[i]...);
    } else {
        for (std::size_t i = b; i != e; ++i) out[i] = f(in.first[i * in.second]...);
    }
}

}  // namespace body_detail

namespace avx2 {

// The same loop compiled for AVX2, for element rules whose functor asks for
// it (static member avx2Clone); the caller checks the target first.
template <class Out, class F, class... In>
__attribute__((target("avx2"))) void elementLoop(Out* out, std::size_t b, std::size_t e, F f,
                                                 const std::pair<const In*, std::size_t>... in) {
    body_detail::elementLoop(out, b, e, f, in...);
}

}  // namespace avx2

namespace body_detail {

template <class F>
concept HasAvx2Clone = F::avx2Clone;

// A functor may also carry its rule on whole registers for unit strides:
// F::vectorRun(out, b, e, in...) writes out[b, r) for some r <= e and
// returns r.
template <class F, class Out, class... In>
concept HasVectorRun = requires(Out* out, std::size_t i, const In*... in) {
    { F::vectorRun(out, i, i, in...) } -> std::same_as<std::size_t>;
};

// Runs the element loop: from the functor's vector run where it has one and
// every stride is 1, and as its AVX2 clone where the functor asks for one and
// the AVX2 target is taken. Fields arrive as locals: a store through a byte-sized
// out may alias the body's own fields.
template <class Out, class F, class... In>
void runElements(Out* out, std::size_t b, std::size_t e, F f, const std::pair<const In*, std::size_t>... in) {
    if constexpr (HasVectorRun<F, Out, In...>) {
        if (((in.second == 1) && ...)) b = F::vectorRun(out, b, e, in.first...);
    }
    if constexpr (HasAvx2Clone<F>) {
        if (useAvx2()) return avx2::elementLoop(out, b, e, f, in...);
    }
    elementLoop(out, b, e, f, in...);
}

}  // namespace body_detail

// out[i] = ftor(a[i * strideA], b[i * strideB])
template <class A, class B, class Ftor>
struct bitfcnsTwoInputVectorOp {
    const A* a;
    const B* b;
    A* out;
    std::size_t strideA;
    std::size_t strideB;
    std::size_t n;
    Ftor ftor;

    void operator()(const IndexRange& r) const {
        body_detail::runElements(out, r.begin(), r.end(), ftor, std::pair<const A*, std::size_t>{a, strideA},
                                 std::pair<const B*, std::size_t>{b, strideB});
    }
};

// out[i] = ftor(a[i * strideA], bit[i * strideB], v[i * strideC])
template <class A, class B, class C, class Ftor>
struct bitfcnsThreeInputVectorOp {
    const A* a;
    const B* bit;
    const C* v;
    A* out;
    std::size_t strideA;
    std::size_t strideB;
    std::size_t strideC;
    std::size_t n;
    Ftor ftor;

    void operator()(const IndexRange& r) const {
        body_detail::runElements(out, r.begin(), r.end(), ftor, std::pair<const A*, std::size_t>{a, strideA},
                                 std::pair<const B*, std::size_t>{bit, strideB},
                                 std::pair<const C*, std::size_t>{v, strideC});
    }
};

// The one- and two-operand SIMD loops: out[i * outStride] = the functors'
// result for operand element(s) i * stride, i below count; 16 bytes at a time
// where strides and alignment allow, element by element otherwise. The
// two-operand loop and its functor interface are in frame/binary_simd.hpp.
template <class T, class SSE2Ftor, class Ftor>
void unarySIMDLoop(T* out, const T* in, std::size_t outStride, std::size_t inStride, std::size_t count,
                   SSE2Ftor sse2Ftor, Ftor ftor);
template <class T, class SSE2Ftor, class Ftor>
void binarySIMDLoop(T* out, const T* in1, const T* in2, std::size_t outStride, std::size_t stride1,
                    std::size_t stride2, std::size_t count, SSE2Ftor sse2Ftor, Ftor ftor);

template <class T, class SSE2Ftor, class Ftor>
struct bitfcnsUnarySIMDVectorOp {
    const T* in;
    T* out;
    std::size_t strideIn;
    std::size_t n;
    SSE2Ftor sse2Ftor;
    Ftor ftor;

    // Runs the loop over out[r.begin(), r.end()) (frame/unary_simd.hpp).
    void operator()(const IndexRange& r) const;
};

template <class T, class SSE2Ftor, class Ftor>
struct bitfcnsBinarySIMDVectorOp {
    const T* in1;
    const T* in2;
    T* out;
    std::size_t stride1;
    std::size_t stride2;
    std::size_t n;
    SSE2Ftor sse2Ftor;
    Ftor ftor;

    // Runs the loop over out[r.begin(), r.end()) (frame/binary_simd.hpp).
    void operator()(const IndexRange& r) const;
};

// The serial forms of the SIMD bodies: the body's loop over [0, n) on this
// thread, with output stride 1; n = 0 writes nothing.
template <class T, class SSE2Ftor, class Ftor>
void unarySIMDSerial(const bitfcnsUnarySIMDVectorOp<T, SSE2Ftor, Ftor>& body) {
    unarySIMDLoop(body.out, body.in, 1, body.strideIn, body.n, body.sse2Ftor, body.ftor);
}
template <class T, class SSE2Ftor, class Ftor>
void binarySIMDSerial(const bitfcnsBinarySIMDVectorOp<T, SSE2Ftor, Ftor>& body) {
    binarySIMDLoop(body.out, body.in1, body.in2, 1, body.stride1, body.stride2, body.n, body.sse2Ftor, body.ftor);
}

}  // namespace bitfcns
