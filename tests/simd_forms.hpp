// The targets that a test of the SIMD kernels runs them under: the baseline
// (forced), then AVX2 where the processor has it and the whole run is not
// held to the baseline.
#pragma once

#include "frame/cpu.hpp"

namespace simd_forms {

// Calls body(name, wrap) under each target this run takes, "SSE2" first;
// wrap(f) is the functor f itself (the target is the tables' choice).
template <class Body>
void forEachForm(Body&& body) {
    const auto same = [](auto f) { return f; };
    const bool forced = bitfcns::forceBaselineTarget(true);
    body("SSE2", same);
    bitfcns::forceBaselineTarget(forced);
    if (!forced && bitfcns::useAvx2()) body("AVX2", same);
}

}  // namespace simd_forms
