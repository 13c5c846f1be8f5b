// Which optional inputs a bitset call has.
#include "bitset/paths.hpp"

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

}  // namespace bitfcns
