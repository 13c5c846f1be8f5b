// Identifiers of bitshift.
#pragma once

#include "frame/msgid.hpp"

// Gives bitshift its own firstArgNotInt, which bitget and bitset share under bitSetGet, so every
// leaf here belongs to component bitshift.
BITFCNS_MSGID(bitshift, sparseArgs)
BITFCNS_MSGID(bitshift, numericArg)
BITFCNS_MSGID(bitshift, firstArgNotInt)
BITFCNS_MSGID(bitshift, complexArgs)
BITFCNS_MSGID(bitshift, sizeMismatch)
BITFCNS_MSGID(bitshift, unknownTypeString)
BITFCNS_MSGID(bitshift, invalidTypeString)
BITFCNS_MSGID(bitshift, inputsMustBeIntegers)
BITFCNS_MSGID(bitshift, outOfRange)
