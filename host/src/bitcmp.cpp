// The numeric library's integer complement.
#include "ka/numeric.hpp"

#include "parallel.hpp"

#include <type_traits>

namespace nk {

namespace {
constexpr std::size_t kParallelElements = std::size_t{1} << 17;
constexpr std::size_t kGrain = std::size_t{1} << 14;
}  // namespace

template <class T>
void IntVectorBitcmp(T* out, T* in, std::size_t outStride, std::size_t inStride, std::size_t n) {
    using U = std::make_unsigned_t<T>;
    const auto complement = [](T v) { return static_cast<T>(static_cast<U>(~static_cast<U>(v))); };
    const auto chunk = [&](std::size_t b, std::size_t e) {
        if (outStride == 1 && inStride == 1) {
            for (std::size_t i = b; i < e; ++i) out[i] = complement(in[i]);
        } else {
            for (std::size_t i = b; i < e; ++i) out[i * outStride] = complement(in[i * inStride]);
        }
    };
    // In place with different strides, a chunk may read what another wrote.
    const bool independent = out != in || outStride == inStride;
    kastandin::forChunks(n, independent ? kParallelElements : n + 1, kGrain, chunk);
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
