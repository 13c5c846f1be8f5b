// The baseline target's rules, in kastandin::sse2: the table's sse2 loops
// (targets.cpp) and the elementwise loops that have no other target.
#pragma once

#include "ka/elemtypes.hpp"
#include "lanes_sse2.hpp"
#include "targets.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace kastandin::sse2 {
using Kit = Sse2Lanes;
#include "convert_rules.hpp"
#include "loop_rules.hpp"
}  // namespace kastandin::sse2
