// What the processor runs beyond SSE2, and the bracket that compiles code
// for AVX2. Code between BITFCNS_AVX2_BEGIN and BITFCNS_AVX2_END is compiled
// for AVX2 and is called only when hasAvx2() holds; keep such code in
// templates or in an unnamed namespace, so that no function compiled there
// is shared with code compiled for SSE2.
#pragma once

namespace bitfcns {

// The processor runs AVX2 instructions (asked once).
bool hasAvx2() noexcept;

}  // namespace bitfcns

#if defined(__clang__)
#define BITFCNS_AVX2_BEGIN \
    _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define BITFCNS_AVX2_END _Pragma("clang attribute pop")
#else
#define BITFCNS_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define BITFCNS_AVX2_END _Pragma("GCC pop_options")
#endif
