// A small inline function, compiled into each object that includes it.
#pragma once

inline double twice(double x) { return x * 2.0; }
