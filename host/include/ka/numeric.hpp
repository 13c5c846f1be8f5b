// Host numeric utility library: integer complement.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma GCC visibility push(default)

namespace nk {

// out[i * outStride] = ~in[i * inStride] for i below n; out may be in.
template <class T>
void IntVectorBitcmp(T* out, T* in, std::size_t outStride, std::size_t inStride, std::size_t n);

// These declarations stop each includer from instantiating the template itself. No body is visible
// here, so a call with a type outside this list compiles but fails to link.
extern template void IntVectorBitcmp<std::int8_t>(std::int8_t*, std::int8_t*, std::size_t, std::size_t, std::size_t);
extern template void IntVectorBitcmp<std::uint8_t>(std::uint8_t*, std::uint8_t*, std::size_t, std::size_t, std::size_t);
// Strides count elements, not bytes: with outStride 1, inStride 2 and n 3, out[0], out[1] and
// out[2] come from in[0], in[2] and in[4].
extern template void IntVectorBitcmp<std::int16_t>(std::int16_t*, std::int16_t*, std::size_t, std::size_t, std::size_t);
extern template void IntVectorBitcmp<std::uint16_t>(std::uint16_t*, std::uint16_t*, std::size_t, std::size_t, std::size_t);
extern template void IntVectorBitcmp<std::int32_t>(std::int32_t*, std::int32_t*, std::size_t, std::size_t, std::size_t);
extern template void IntVectorBitcmp<std::uint32_t>(std::uint32_t*, std::uint32_t*, std::size_t, std::size_t, std::size_t);
// Signedness changes the value, not the bits: ~5 is -6 in int8 and 250 in uint8.
extern template void IntVectorBitcmp<std::int64_t>(std::int64_t*, std::int64_t*, std::size_t, std::size_t, std::size_t);
extern template void IntVectorBitcmp<std::uint64_t>(std::uint64_t*, std::uint64_t*, std::size_t, std::size_t, std::size_t);

}  // namespace nk

#pragma GCC visibility pop
