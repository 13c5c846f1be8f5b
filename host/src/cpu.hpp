// What the stand-in's own loops may run beyond SSE2, and the bracket that
// compiles code for AVX2. Code between KASTANDIN_AVX2_BEGIN and
// KASTANDIN_AVX2_END is compiled for AVX2 and runs only when avx2Loops()
// holds; keep it in templates or in an unnamed namespace, so that no
// function compiled there is shared with code compiled for SSE2.
#pragma once

namespace kastandin {

// The loops take their AVX2 forms: the processor runs AVX2 and the tests
// have not kept the loops to SSE2 (allowAvx2 in ka/standin.hpp).
bool avx2Loops() noexcept;

}  // namespace kastandin

#if defined(__clang__)
#define KASTANDIN_AVX2_BEGIN \
    _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define KASTANDIN_AVX2_END _Pragma("clang attribute pop")
#else
#define KASTANDIN_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define KASTANDIN_AVX2_END _Pragma("GCC pop_options")
#endif

// A function compiled for AVX2 (the AVX2 clone of an element loop).
#define KASTANDIN_AVX2_FUNCTION __attribute__((target("avx2")))
