// The numeric library's integer complement.
#include "ka/numeric.hpp"

#include "parallel.hpp"
#include "targets.hpp"
#include "thresholds.hpp"

namespace nk {

// Splits the n elements into chunks and runs T's complement loop on each. In and out may be the
// same array; with equal strides each element is then read and written in its own place, so chunks
// stay independent.
template <class T>
void IntVectorBitcmp(T* out, T* in, std::size_t outStride, std::size_t inStride, std::size_t n) {
    // In place with different strides, a chunk may read what another wrote.
    const bool independent = out != in || outStride == inStride;
    // Looked up once and captured by value, so every chunk of a call runs the same loop.
    const auto complement = kastandin::loops().of<T>().complement;
    using kastandin::kComplementParallelFromBytes, kastandin::kGrainBytes;
    // A threshold of n + 1 is one that n never reaches, which keeps the dependent case in one
    // piece.
    kastandin::forChunks(n, independent ? kComplementParallelFromBytes / sizeof(T) : n + 1, kGrainBytes / sizeof(T),
                         [=](std::size_t b, std::size_t e) {
                             // Strides count elements: with outStride 2, a chunk from b = 100
                             // writes from out + 200.
                             complement(out + b * outStride, in + b * inStride, outStride, inStride, e - b);
                         });
}

// The template's body is visible only here, so an element type needs its own line below to link.
template void IntVectorBitcmp<std::int8_t>(std::int8_t*, std::int8_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::uint8_t>(std::uint8_t*, std::uint8_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::int16_t>(std::int16_t*, std::int16_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::uint16_t>(std::uint16_t*, std::uint16_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::int32_t>(std::int32_t*, std::int32_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::uint32_t>(std::uint32_t*, std::uint32_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::int64_t>(std::int64_t*, std::int64_t*, std::size_t, std::size_t, std::size_t);
template void IntVectorBitcmp<std::uint64_t>(std::uint64_t*, std::uint64_t*, std::size_t, std::size_t, std::size_t);

}  // namespace nk
