// Compiled for AVX2, with every non-local function in an avx2 namespace.
namespace fixture::avx2 {

inline double twice(double x) { return x * 2.0; }

template <class T>
struct Kit {
    static T scale(T x) { return x * T(3); }
};

double twiceAvx2(double x) { return twice(x) + Kit<double>::scale(x); }

}  // namespace fixture::avx2

namespace {
// Local to this object, so free to hold AVX code under any name.
double square(double x) { return x * x; }
}  // namespace

double (*volatile useSquare)(double) = square;
