/*
 * Instantiates the dispatcher of integer shifts for each integer element type.
 */
#include "bitshift/launcher.hpp"

namespace bitfcns {

#define BITFCNS_BITSHIFT_BYCLASS_DEFINE(A) template BITFCNS_BITSHIFT_BYCLASS_INSTANCE(A)
BITFCNS_FOR_EACH_INTEGER(BITFCNS_BITSHIFT_BYCLASS_DEFINE)

}  // namespace bitfcns
