// The two input paths of bitshift; each stores its output in the first
// output slot itself.
#pragma once

#include "ka/array.hpp"

namespace bitfcns {

// An integer data array A with shifts of an integer class, single or double
// (a double A with integer shifts goes on to the double path).
void bitshiftIntegerInputs(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);
// Double data read as whole numbers of an assumed integer type (uint64
// unless a third input names another), with double shifts.
void bitshiftDoubleInputs(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);

}  // namespace bitfcns
