// The seven exported gateways. The host calls each with the number of
// requested outputs, its output slots, the number of inputs and the inputs.
#pragma once

#include "ka/array.hpp"

#define BITFCNS_EXPORT __attribute__((visibility("default")))

using kaGatewayFcn = void(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);

BITFCNS_EXPORT void intlogicBitAndFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);
BITFCNS_EXPORT void intlogicBitOrFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);
BITFCNS_EXPORT void intlogicBitXorFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);
BITFCNS_EXPORT void intlogicBitCmpFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);
BITFCNS_EXPORT void intlogicBitGetFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);
BITFCNS_EXPORT void intlogicBitSetFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);
BITFCNS_EXPORT void intlogicBitShiftFcn(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);
