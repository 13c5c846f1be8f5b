// The targets a test runs under: forEachTarget runs it under every target
// the processor has, the library's and the stand-in's tables switched
// together.
#pragma once

#include "frame/cpu.hpp"
#include "ka/standin.hpp"

#include <gtest/gtest.h>

namespace testing_support {

// Runs body(name) under each target this run takes, "SSE2" first: every
// dispatch table of the library and of the stand-in held to the baseline,
// then, where the processor runs AVX2 and the whole run is not held to the
// baseline, on the processor's best. Leaves both switches as it found them.
template <class Body>
void forEachTarget(Body&& body) {
    struct Restore {
        bool library, standin;
        ~Restore() {
            bitfcns::forceBaselineTarget(library);
            kastandin::forceBaselineTarget(standin);
        }
    } const held{bitfcns::forceBaselineTarget(true), kastandin::forceBaselineTarget(true)};
    {
        SCOPED_TRACE("SSE2");
        body("SSE2");
    }
    bitfcns::forceBaselineTarget(held.library);
    kastandin::forceBaselineTarget(held.standin);
    if (!held.library && bitfcns::useAvx2()) {
        SCOPED_TRACE("AVX2");
        body("AVX2");
    }
}

}  // namespace testing_support
