// The forms of the SIMD kernels a test runs: a 128-bit functor with an AVX2
// form runs it where the processor has AVX2; wrapped in Sse2Form, the loops
// take its 16-byte form whatever the processor.
#pragma once

#include "bitshift/shift_array.hpp"
#include "frame/cpu.hpp"

#include <cstddef>

namespace simd_forms {

template <class F>
struct Sse2Form : F {
    static constexpr bool hasAvx2Form = false;
};

// The array-shift rule with its vector run on 16-byte registers.
template <class A, class N>
struct Sse2ShiftEach : bitfcns::bitshiftVVFtor<A, N> {
    static std::size_t vectorRun(A* out, std::size_t b, std::size_t e, const A* a, const N* s) noexcept
        requires bitfcns::kShiftEachLanes<A, N>
    {
        return bitfcns::shiftEachRun<kit::sse2::Lanes, A, N>(out, a, s, b, e);
    }
};

// Calls body(name, wrap) for each form this processor runs, "SSE2" first:
// wrap(f) is the functor f as the loops take it in that form.
template <class Body>
void forEachForm(Body&& body) {
    body("SSE2", [](auto f) { return Sse2Form<decltype(f)>{f}; });
    if (bitfcns::useAvx2()) body("AVX2", [](auto f) { return f; });
}

}  // namespace simd_forms
