// Compiled for AVX2, with its code outside an avx2 namespace: the inline
// function here is the same symbol as the baseline object's.
#include "twice.hpp"

double twiceAvx2(double x) { return twice(x); }
