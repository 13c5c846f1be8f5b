// The numeric library's integer complement.
#include "ka/numeric.hpp"

#include "cpu.hpp"
#include "parallel.hpp"

#include <type_traits>

namespace nk {

namespace {
// Parallel chunks from this many bytes written.
constexpr std::size_t kParallelBytes = std::size_t{1} << 19;
constexpr std::size_t kGrainBytes = std::size_t{1} << 15;

template <class T>
T complement(T v) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(~static_cast<U>(v)));
}

// out[i * outStride] = ~in[i * inStride] for i in [0, n). The pointers are
// parameters, so that the stores cannot be taken to change them.
template <class T>
[[gnu::always_inline]] inline void complementLoop(T* out, const T* in, std::size_t outStride, std::size_t inStride,
                                                  std::size_t n) noexcept {
    if (outStride == 1 && inStride == 1) {
        // out == in (in place) or the two do not overlap.
        for (std::size_t i = 0; i < n; ++i) out[i] = complement(in[i]);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i * outStride] = complement(in[i * inStride]);
    }
}

// The same loop compiled for AVX2.
template <class T>
KASTANDIN_AVX2_FUNCTION void complementLoopAvx2(T* out, const T* in, std::size_t outStride, std::size_t inStride,
                                                std::size_t n) noexcept {
    complementLoop(out, in, outStride, inStride, n);
}
}  // namespace

template <class T>
void IntVectorBitcmp(T* out, T* in, std::size_t outStride, std::size_t inStride, std::size_t n) {
    // In place with different strides, a chunk may read what another wrote.
    const bool independent = out != in || outStride == inStride;
    const bool avx2 = kastandin::avx2Loops();
    kastandin::forChunks(n, independent ? kParallelBytes / sizeof(T) : n + 1, kGrainBytes / sizeof(T),
                         [=](std::size_t b, std::size_t e) {
                             T* o = out + b * outStride;
                             const T* i = in + b * inStride;
                             if (avx2) complementLoopAvx2(o, i, outStride, inStride, e - b);
                             else complementLoop(o, i, outStride, inStride, e - b);
                         });
}

template void IntVectorBitcmp<std::int8_t>(std::int8_t*, std::int8_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::uint8_t>(std::uint8_t*, std::uint8_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::int16_t>(std::int16_t*, std::int16_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::uint16_t>(std::uint16_t*, std::uint16_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::int32_t>(std::int32_t*, std::int32_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::uint32_t>(std::uint32_t*, std::uint32_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::int64_t>(std::int64_t*, std::int64_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::uint64_t>(std::uint64_t*, std::uint64_t*, std::size_t, std::size_t, std::size_t);

}  // namespace nk
