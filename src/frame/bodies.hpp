// The element bodies: a functor bound to the operands, strides and count of
// one call. Calling a body with a range [b, e) writes out[b, e); a stride is
// 0 for a scalar operand and 1 otherwise, and the output has stride 1.
#pragma once

#include <tbb/blocked_range.h>

#include <cstddef>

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
        // Fields in locals: a store through a byte-sized out may alias them.
        const A* const pa = a;
        const B* const pb = b;
        A* const dst = out;
        const std::size_t sa = strideA, sb = strideB;
        const Ftor f = ftor;
        for (std::size_t i = r.begin(); i != r.end(); ++i) dst[i] = f(pa[i * sa], pb[i * sb]);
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
        // Fields in locals: a store through a byte-sized out may alias them.
        const A* const pa = a;
        const B* const pb = bit;
        const C* const pv = v;
        A* const dst = out;
        const std::size_t sa = strideA, sb = strideB, sc = strideC;
        const Ftor f = ftor;
        for (std::size_t i = r.begin(); i != r.end(); ++i) dst[i] = f(pa[i * sa], pb[i * sb], pv[i * sc]);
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

    void operator()(const IndexRange& r) const {
        unarySIMDLoop(out + r.begin(), in + r.begin() * strideIn, 1, strideIn, r.end() - r.begin(), sse2Ftor,
                      ftor);
    }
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

    void operator()(const IndexRange& r) const {
        binarySIMDLoop(out + r.begin(), in1 + r.begin() * stride1, in2 + r.begin() * stride2, 1, stride1,
                       stride2, r.end() - r.begin(), sse2Ftor, ftor);
    }
};

// The serial forms of the SIMD bodies: the whole run [0, n) on this thread.
template <class T, class SSE2Ftor, class Ftor>
void unarySIMDSerial(const bitfcnsUnarySIMDVectorOp<T, SSE2Ftor, Ftor>& body) {
    unarySIMDLoop(body.out, body.in, 1, body.strideIn, body.n, body.sse2Ftor, body.ftor);
}
template <class T, class SSE2Ftor, class Ftor>
void binarySIMDSerial(const bitfcnsBinarySIMDVectorOp<T, SSE2Ftor, Ftor>& body) {
    binarySIMDLoop(body.out, body.in1, body.in2, 1, body.stride1, body.stride2, body.n, body.sse2Ftor,
                   body.ftor);
}

}  // namespace bitfcns
