// bitset's scalar-position SIMD runs built for AVX2: the mask OR and AND
// kernels of every class and the 128-bit value kernel of 8-, 16- and 32-bit
// data. Only the lane kit, the runs and the lane rules are compiled for AVX2;
// the getters that reach them are not.
#include <immintrin.h>

#include "bitset/int_bitset_ftor.hpp"
#include "bitset/mask_functors.hpp"
#include "bitset/value_rules.hpp"
#include "frame/classes.hpp"
#include "frame/cpu.hpp"
#include "frame/simd_runs.hpp"
#include "frame/simd_store.hpp"

BITFCNS_AVX2_BEGIN
#include "frame/lanes_avx2.hpp"
#include "frame/binary_simd_run.hpp"
#include "frame/unary_simd_run.hpp"
#include "bitset/mask_lanes.hpp"
BITFCNS_AVX2_END

#include "frame/simd_avx2_runs.hpp"

namespace bitfcns {

#define BITFCNS_MASK_AVX2_RUNS(T)                                                  \
    BITFCNS_BINARY_AVX2_RUN(T, nk::IntBitorSSE2Ftor<T>, nk::IntBitorFtor<T>) \
    BITFCNS_BINARY_AVX2_RUN(T, nk::IntBitandSSE2Ftor<T>, nk::IntBitandFtor<T>)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_MASK_AVX2_RUNS)
#undef BITFCNS_MASK_AVX2_RUNS

template <class T>
using OwnValuesFtor = IntBitsetFtor<T, T>;
#define BITFCNS_VALUES_AVX2_RUN(T) BITFCNS_BINARY_AVX2_RUN(T, IntBitsetSSE2Ftor, OwnValuesFtor<T>)
BITFCNS_FOR_SIMD_DATA_TYPES(BITFCNS_VALUES_AVX2_RUN)
#undef BITFCNS_VALUES_AVX2_RUN

}  // namespace bitfcns
