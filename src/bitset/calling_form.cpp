// What both bitset paths read of a call: its optional inputs and how the
// operands' sizes pair.
#include "bitset/paths.hpp"

#include "frame/whole.hpp"
#include "ka/strings.hpp"

namespace bitfcns {

BitsetForm bitsetCallingForm(int nrhs, const kaArray_tag** prhs) {
    if (nrhs == 4) return {prhs[2], prhs[3]};
    if (nrhs == 3) {
        if (Tarnwick::String::isScalarText(prhs[2], false, true)) return {nullptr, prhs[2]};
        return {prhs[2], nullptr};
    }
    return {};
}

bool bitsetSizesFit(const kaArray_tag* a, const kaArray_tag* bit, const kaArray_tag* v, bool isScalarA,
                    bool isScalarBit, bool isScalarV) {
    if (!isScalarA) return (isScalarBit || sameSize(a, bit)) && (isScalarV || sameSize(a, v));
    return isScalarBit || isScalarV || sameSize(bit, v);
}

}  // namespace bitfcns
