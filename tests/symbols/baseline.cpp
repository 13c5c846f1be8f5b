// Compiled for the baseline instruction set.
#include "twice.hpp"

double twiceBaseline(double x) { return twice(x); }
