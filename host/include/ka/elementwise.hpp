// Host elementwise library: bitwise AND, OR and exclusive OR with implicit
// expansion. Both operands are of one integer class, or an integer array
// beside a double scalar holding a whole value of that class, or two
// logical arrays (their result is double). In every dimension that both
// operands have, extents are equal or one of them is 1.
#pragma once

#include "array.hpp"

#pragma GCC visibility push(default)

kaOutputHandle bitandBsxfunHelper(const kaArray_tag* a, const kaArray_tag* b);
kaOutputHandle bitorBsxfunHelper(const kaArray_tag* a, const kaArray_tag* b);
kaOutputHandle bitxorBsxfunHelper(const kaArray_tag* a, const kaArray_tag* b);

#pragma GCC visibility pop
