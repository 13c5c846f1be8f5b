// The scalar-position kernels of bitset and the mask OR/AND kernels, with
// every instance the three-input launchers call.
#include "bitset/scalar_position.hpp"

#include "bitset/byclass/traits.hpp"
#include "bitset/int_bitset_ftor.hpp"
#include "frame/binary_simd.hpp"
#include "frame/launch.hpp"

namespace bitfcns {

template <class A, class V>
void intBitsetLauncher(A* out, const A* a, const V* v, std::size_t strideA, std::size_t strideV, std::size_t n,
                       std::int32_t k) {
    // A stride of 0 rereads one element, so a scalar a or v still yields n results.
    const bitfcnsTwoInputVectorOp<A, V, IntBitsetFtor<A, V>> body{a, v, out, strideA, strideV, n, {k}};
    serialOrParallel(n, kBitsetValuesParallelFrom, body);
}

template <class A>
void intBitsetSIMDLauncher(A* out, const A* a, const A* v, std::size_t strideA, std::size_t strideV, std::size_t n,
                           std::int32_t k) {
    // k is passed twice, once for the 16-byte functor and once for the single-element one; both
    // must name the same bit, or a result would depend on which functor handled the element.
    const bitfcnsBinarySIMDVectorOp<A, IntBitsetSSE2Ftor, IntBitsetFtor<A, A>> body{a,    v,   out, strideA,
                                                                                      strideV, n, {k}, {k}};
    // The threshold follows the element width: 1,000,000 int elements run in parallel while as
    // many shorts stay serial.
    serialOrParallel(n, kBitsetSimdValuesParallelFrom<A>, body, binarySIMDSerial, parallelLaunch);
}

template <class T>
void intBitorParallel(const IndexRange& range, const IntBitorBody<T>& body, const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

template <class T>
void intBitandParallel(const IndexRange& range, const IntBitandBody<T>& body,
                       const tbb::auto_partitioner& partitioner) {
    parallelLaunch(range, body, partitioner);
}

}  // namespace bitfcns

// The empty first argument drops the extern that the header passes, so the macro that declares an
// instance there defines it here.
#define BITFCNS_DEFINE_LAUNCHER_PAIR(A, V) BITFCNS_INT_BITSET_LAUNCHER(, A, V)
#define BITFCNS_DEFINE_LAUNCHERS(A) BITFCNS_FOR_VALUE_TYPES(BITFCNS_DEFINE_LAUNCHER_PAIR, A)
#define BITFCNS_DEFINE_SIMD_LAUNCHER(A) BITFCNS_INT_BITSET_SIMD_LAUNCHER(, A)
#define BITFCNS_DEFINE_MASK_KERNELS(T) BITFCNS_MASK_KERNELS(, T)
// These lists must match the header's extern lists, since an instance declared there but not
// defined here fails to link.
BITFCNS_FOR_EACH_INTEGER(BITFCNS_DEFINE_LAUNCHERS)
BITFCNS_FOR_SIMD_DATA_TYPES(BITFCNS_DEFINE_SIMD_LAUNCHER)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_DEFINE_MASK_KERNELS)
