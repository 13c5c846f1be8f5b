// The shift-and functor pair with its lane rule for SSE2: what the
// two-operand SIMD loop runs for one bit position of bitget.
#pragma once

#include "bitget/shift_and_functors.hpp"
#include "bitget/shift_and_lanes.hpp"
#include "kit/sse2.hpp"
