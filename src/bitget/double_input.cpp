// bitget on double data read as whole numbers of an assumed integer type.
#include "bitget/bitget.hpp"
#include "bitget/kernels.hpp"
#include "frame/bodies.hpp"
#include "frame/ids_bitget.hpp"
#include "frame/launch.hpp"
#include "frame/whole.hpp"

namespace bitfcns {

// Fills a double output with single bits of A's values read as T. Values are checked first and
// positions second, both in full, before the body writes an element.
template <class T>
void bitgetDoubleByType(const kaArray_tag* a, const kaArray_tag* pos, kaArray_tag* out, bool aScalar,
                        bool posScalar) {
    const std::uint64_t n = elementCount(out);
    const double* x = dataOf<double>(a);
    const double* b = dataOf<double>(pos);
    const IntegerRange range = integerRange(IntTraits<T>::classId);
    // A scalar counts as one element whatever n is, so it is checked even when the output is
    // empty; the return for n == 0 therefore follows both checks.
    if (!allFitRange(x, aScalar ? 1 : n, range)) raise<ORVANE::bitget::outOfRange>();
    checkPositions<T>(b, posScalar ? 1 : n);
    if (n == 0) return;
    const bitfcnsTwoInputVectorOp<double, double, BitgetFtor<T>> body{
        x, b, mutableDataOf<double>(out), aScalar ? 0u : 1u, posScalar ? 0u : 1u, n, {}};
    // Stride 0 in the body repeats a scalar operand for every i.
    serialOrParallel(n, kBitgetDoubleThreshold, body);
}

#define BITFCNS_INSTANTIATE(T) \
    template void bitgetDoubleByType<T>(const kaArray_tag*, const kaArray_tag*, kaArray_tag*, bool, bool);
BITFCNS_FOR_EACH_INTEGER(BITFCNS_INSTANTIATE)
#undef BITFCNS_INSTANTIATE

}  // namespace bitfcns
