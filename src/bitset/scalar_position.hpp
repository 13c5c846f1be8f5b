// The kernels of bitset for one bit position over a whole integer array:
// - intBitsetLauncher / intBitsetSIMDLauncher: an array of values says, per
//   element, whether bit k is set or cleared;
// - the mask OR and AND kernels: one value for every element, so the caller
//   forms one mask element M (1 << k to set, ~(1 << k) to clear) and the
//   kernel writes M | a[i] or M & a[i].
// k is the 0-based bit position, already checked against the data width.
// Every kernel reads the operands of index i before writing out[i], so out
// may be a's own storage.
#pragma once

#include "bitset/mask_functors.hpp"
#include "frame/bodies.hpp"
#include "frame/classes.hpp"

#include <tbb/partitioner.h>

#include <cstddef>
#include <cstdint>

namespace bitfcns {

// Writes out[0, n): a[i * strideA] with bit k set where v[i * strideV] is
// true and cleared where it is false (a value is true when it is nonzero at
// its own width; a single or double value unless it equals 0, so NaN is
// true). Serial below 3,000 elements, else one parallel loop.
template <class A, class V>
void intBitsetLauncher(A* out, const A* a, const V* v, std::size_t strideA, std::size_t strideV, std::size_t n,
                       std::int32_t k);

// The same for 8-, 16- and 32-bit A with values of A's own class, 16 bytes
// at a time; serial below 3,500,000 / 1,500,000 / 800,000 elements (8 / 16 /
// 32-bit A), else one parallel loop.
template <class A>
void intBitsetSIMDLauncher(A* out, const A* a, const A* v, std::size_t strideA, std::size_t strideV, std::size_t n,
                           std::int32_t k);

// The bodies of the mask kernels: in1 the address of the mask element
// (stride1 0), in2 the data, out the output.
template <class T>
using IntBitorBody = bitfcnsBinarySIMDVectorOp<T, nk::IntBitorSSE2Ftor<T>, nk::IntBitorFtor<T>>;
template <class T>
using IntBitandBody = bitfcnsBinarySIMDVectorOp<T, nk::IntBitandSSE2Ftor<T>, nk::IntBitandFtor<T>>;

// The parallel launches of the mask kernels; their serial runs are
// binarySIMDSerial of the same bodies.
template <class T>
void intBitorParallel(const IndexRange& range, const IntBitorBody<T>& body, const tbb::auto_partitioner& partitioner);
template <class T>
void intBitandParallel(const IndexRange& range, const IntBitandBody<T>& body, const tbb::auto_partitioner& partitioner);

// The instances: every data class A with every value class V (a 8/16/32-bit
// A with values of its own class is served by intBitsetSIMDLauncher), the
// 128-bit launcher for 8/16/32-bit A, and the mask kernels of every A.
#define BITFCNS_FOR_VALUE_TYPES(X, A)                                                                  \
    X(A, signed char) X(A, unsigned char) X(A, short) X(A, unsigned short) X(A, int) X(A, unsigned int) \
    X(A, long) X(A, unsigned long) X(A, float) X(A, double) X(A, ::bitfcns::Logical)
#define BITFCNS_FOR_SIMD_DATA_TYPES(X) \
    X(signed char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int)

#define BITFCNS_INT_BITSET_LAUNCHER(EXT, A, V)                                                            \
    EXT template void bitfcns::intBitsetLauncher<A, V>(A*, const A*, const V*, std::size_t, std::size_t, \
                                                       std::size_t, std::int32_t);
#define BITFCNS_INT_BITSET_SIMD_LAUNCHER(EXT, A)                                                          \
    EXT template void bitfcns::intBitsetSIMDLauncher<A>(A*, const A*, const A*, std::size_t, std::size_t, \
                                                        std::size_t, std::int32_t);
#define BITFCNS_MASK_KERNELS(EXT, T)                                                                              \
    EXT template void bitfcns::intBitorParallel<T>(const bitfcns::IndexRange&, const bitfcns::IntBitorBody<T>&,   \
                                                   const tbb::auto_partitioner&);                                 \
    EXT template void bitfcns::intBitandParallel<T>(const bitfcns::IndexRange&, const bitfcns::IntBitandBody<T>&, \
                                                    const tbb::auto_partitioner&);                                \
    EXT template void bitfcns::binarySIMDSerial<T, nk::IntBitorSSE2Ftor<T>, nk::IntBitorFtor<T>>(                 \
        const bitfcns::IntBitorBody<T>&);                                                                         \
    EXT template void bitfcns::binarySIMDSerial<T, nk::IntBitandSSE2Ftor<T>, nk::IntBitandFtor<T>>(               \
        const bitfcns::IntBitandBody<T>&);                                                                        \
    EXT template void bitfcns::binarySIMDLoop<T, nk::IntBitorSSE2Ftor<T>, nk::IntBitorFtor<T>>(                   \
        T*, const T*, const T*, std::size_t, std::size_t, std::size_t, std::size_t, nk::IntBitorSSE2Ftor<T>,      \
        nk::IntBitorFtor<T>);                                                                                     \
    EXT template void bitfcns::binarySIMDLoop<T, nk::IntBitandSSE2Ftor<T>, nk::IntBitandFtor<T>>(                 \
        T*, const T*, const T*, std::size_t, std::size_t, std::size_t, std::size_t, nk::IntBitandSSE2Ftor<T>,     \
        nk::IntBitandFtor<T>);

}  // namespace bitfcns

#define BITFCNS_EXTERN_LAUNCHER_PAIR(A, V) BITFCNS_INT_BITSET_LAUNCHER(extern, A, V)
#define BITFCNS_EXTERN_LAUNCHERS(A) BITFCNS_FOR_VALUE_TYPES(BITFCNS_EXTERN_LAUNCHER_PAIR, A)
#define BITFCNS_EXTERN_SIMD_LAUNCHER(A) BITFCNS_INT_BITSET_SIMD_LAUNCHER(extern, A)
#define BITFCNS_EXTERN_MASK_KERNELS(T) BITFCNS_MASK_KERNELS(extern, T)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_EXTERN_LAUNCHERS)
BITFCNS_FOR_SIMD_DATA_TYPES(BITFCNS_EXTERN_SIMD_LAUNCHER)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_EXTERN_MASK_KERNELS)
