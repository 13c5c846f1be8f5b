// The bracket that compiles a region of a source for AVX2, and the target
// namespace of code written once over a kit.
//
// A source compiled for AVX2 includes every standard, TBB and Boost header
// and every baseline header first, then opens the region:
//
//     KIT_AVX2_BEGIN
//     #undef KIT_TARGET
//     #define KIT_TARGET avx2
//     #include "kit/avx2.hpp"
//     ... headers of code written over a kit, and the source's own code in
//         namespace ...::avx2 ...
//     KIT_AVX2_END
//
// Code written over a kit sits in namespace `...::KIT_TARGET` (sse2 unless
// a source compiled for AVX2 names avx2), so that everything compiled for
// AVX2 is named in an avx2 namespace and nothing built for the baseline
// shares a name with it. Such code is called only after the processor check
// allows it.
#pragma once

#ifndef KIT_TARGET
#define KIT_TARGET sse2
#endif

// The kits' own code is compiled into every library that includes it and
// exported by none.
#define KIT_HIDDEN [[gnu::visibility("hidden")]]

#if defined(__clang__)
#define KIT_AVX2_BEGIN _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define KIT_AVX2_END _Pragma("clang attribute pop")
#else
#define KIT_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define KIT_AVX2_END _Pragma("GCC pop_options")
#endif
